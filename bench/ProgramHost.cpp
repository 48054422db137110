#include "bench/ProgramHost.h"

#include "app/Host.h"
#include "support/DisplaysUpToDate.h"
#include "support/UserPick.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Slider.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

ProgramHost::ProgramHost()
{
    setErrorReporter([this](const QString& message) { m_errors << message; });
    const QString settings = m_folder.filePath(QStringLiteral("vantor-velt.ini"));
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly) || file.write("[Main]\n") < 0) {
        qFatal("cannot write the settings file %s", qPrintable(settings));
    }
    file.close();
    m_host = std::make_unique<Host>(settings);
    runGuarded([this] { m_host->start(); });
    m_controls = std::make_unique<CalculatorControls>(m_host->calculator());
    m_host->mainWindow().show();
    QApplication::setActiveWindow(&m_host->mainWindow());
    if (!QTest::qWaitForWindowExposed(&m_host->mainWindow()))
        qFatal("the main window was never shown");
}

// Both sections written, the calculator's first, as the program ends.
ProgramHost::~ProgramHost()
{
    m_host->save();
    m_controls.reset();
    m_host.reset();
    setErrorReporter({});
}

void ProgramHost::Start(const VeltSettings& settings)
{
    m_host->calculator().calculator().setLock(Calculator::NoSection);
    m_host->calculator().optionsPanel()->hide();
    // Positions are clamped by the ranges in force when they arrive; a real start finds the
    // form's own wide ranges, not those the previous benchmark left.
    VeltSettings wide = settings;
    wide.videoMax = 1;
    wide.lengthMax = 9 * 3600;
    wide.fileSizeMax = 9 * 1024;
    wide.lockButton = Calculator::NoSection;
    m_host->calculator().calculator().applySettings(wide);
    m_host->calculator().calculator().applySettings(settings);
    BringDisplaysUpToDate(m_host->calculator().calculator());
    CatchUp();
    m_errors.clear();
}

void ProgramHost::UserMoves(Slider* slider, int position)
{
    slider->QSlider::setValue(position);
}

void ProgramHost::UserPicks(DropDownList* list, int index)
{
    ReportPick(list, index);
}

void ProgramHost::UserClicks(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void ProgramHost::CatchUp()
{
    // Posted events go first because their handlers may ask for more repainting, which the
    // synchronous UpdateRequest then covers.
    QApplication::processEvents();
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(&m_host->mainWindow(), &paint);
}
