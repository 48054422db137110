#include "app/Host.h"

#include "app/VideoFileEntry.h"
#include "app/WindowsFonts.h"

#include "core/settings/SettingsFileName.h"
#include "ui/about/AboutDialog.h"
#include "ui/about/MakerData.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/VideoFileIntakeView.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"

#include <QAction>
#include <QScopedValueRollback>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Vantor Velt");

void saveSection(const std::function<void()>& save, Host::Failures failures) noexcept
{
    if (failures == Host::Failures::Reported) {
        runGuarded(save);
        return;
    }
    try {
        save();
    } catch (...) {
    }
}

}  // namespace

Host::Host(const QString& settingsFileName)
    : m_settings(settingsFileName.isEmpty() ? ::settingsFileName() : settingsFileName),
      m_mainWindow(std::make_unique<MainWindow>(m_settings.window())),
      m_calculator(std::make_unique<CalculatorPanel>())
{}

// Defined here, where both classes are complete, because unique_ptr needs that to delete them.
Host::~Host() = default;

void Host::start()
{
    joinPanels();
    fillAboutDialog();
    // No settings file yet: a first start greets the user before anything else shows.
    if (!m_settings.fileExists()) m_mainWindow->showAbout();
    m_calculator->restore(m_settings.calculator());
}

void Host::joinPanels()
{
    MainWindow& window = *m_mainWindow;
    window.hostPanel(m_calculator->mainPanel());
    window.hostPanel(m_calculator->optionsPanel());
    setApplicationTitle(kTitle);
    window.setWindowWidth(350);
    window.setWindowHeight(300);
    window.setWindowTitle(kTitle);
    window.titleStrip()->setCaption(QStringLiteral("Bitrate Calculator"));
    const QString lockHint =
        QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock with \"=\".");
    window.statusLine()->setSimpleText(lockHint);
    window.optionsAction()->setVisible(true);
    connectGuarded(&window, &MainWindow::optionsRequested, m_calculator.get(),
                   &CalculatorPanel::showOptions);
    m_videoFiles = joinVideoFiles(window, *m_calculator, lockHint);
}

void Host::openVideoFiles(const QList<QByteArray>& fileNames)
{
    // A start that failed before the reading was joined reads nothing.
    if (m_videoFiles) m_videoFiles->intake().readFiles(fileNames);
}

void Host::fillAboutDialog()
{
    m_mainWindow->setAboutFilling([](AboutDialog& about) {
        // Its texts take their faces when the box is first shown.
        registerClassicFont();
        QStringList credits;
        for (const char* name : MakerData::Credits) credits << QString::fromUtf8(name);
        about.setCredits(credits);
        about.setMailTo(QStringLiteral("mailto:") + QString::fromUtf8(MakerData::ContactMail) +
                        QStringLiteral("?subject=") + kTitle);
        about.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
        about.setHomePageUrl(QString::fromUtf8(MakerData::HomePageURL));
        about.setPaymentUrl(QString::fromUtf8(MakerData::PaymentURL));
    });
}

void Host::save(Failures failures)
{
    // A folder of the user's own is only made when it is needed, and every way out needs it.
    createSettingsFolder(m_settings.fileName());
    const QScopedValueRollback saving(m_saving, true);
    // Asked again for the second section: the session may have ended in the first one's box.
    const auto reported = [&] { return m_silenced ? Failures::Silent : failures; };
    saveSection([this] { m_settings.saveCalculator(m_calculator->settingsToKeep()); }, reported());
    saveSection([this] { m_settings.saveWindow(m_mainWindow->settingsToKeep()); }, reported());
}
