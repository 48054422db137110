#include "bench/ProgramHost.h"

#include "ui/mainwindow/TfrmMain.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/TrackBar.h"
#include "support/UserPick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

ProgramHost::ProgramHost()
{
    SetErrorReporter([this](const QString& message) { errors_ << message; });
    const QString settings = folder_.filePath(QStringLiteral("vantor-velt.ini"));
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly) || file.write("[Main]\n") < 0) {
        qFatal("cannot write the settings file %s", qPrintable(settings));
    }
    file.close();
    main_ = std::make_unique<TfrmMain>(settings);
    velt_ = std::make_unique<TfrmVelt>(settings);
    RunGuarded([this] { velt_->FormCreate(velt_.get()); });
    main_->show();
    QApplication::setActiveWindow(main_.get());
    if (!QTest::qWaitForWindowExposed(main_.get())) qFatal("the main window was never shown");
}

// The calculator goes first and writes its section, then the main window: the program's order.
ProgramHost::~ProgramHost()
{
    velt_.reset();
    main_.reset();
    SetErrorReporter({});
}

void ProgramHost::Start(const VeltSettings& settings)
{
    velt_->setPrefsCalcLock(TfrmVelt::LockNone);
    velt_->btnOKClick(nullptr);
    // Positions are clamped by the ranges in force when they arrive; a real start finds the
    // form's own wide ranges, not those the previous benchmark left.
    VeltSettings wide = settings;
    wide.VideoMax = 1;
    wide.LengthMax = 9 * 3600;
    wide.FileSizeMax = 9 * 1024;
    wide.LockButton = TfrmVelt::LockNone;
    velt_->ApplySettings(wide);
    velt_->ApplySettings(settings);
    velt_->BringDisplaysUpToDate();
    CatchUp();
    errors_.clear();
}

void ProgramHost::UserMoves(TrackBar* slider, int position)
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
    QApplication::processEvents();
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(main_.get(), &paint);
}
