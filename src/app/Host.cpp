#include "app/Host.h"

#include "app/VideoFileEntry.h"

#include "core/settings/SettingsFileName.h"
#include "ui/about/AboutDialog.h"
#include "ui/about/MakerData.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Vantor Velt");

void SaveSection(const std::function<void()>& save, Host::Failures failures) noexcept
{
    if (failures == Host::Failures::Reported) {
        RunGuarded(save);
        return;
    }
    try {
        save();
    } catch (...) {
    }
}

}  // namespace

Host::Host(QString settingsFileName)
    : m_settingsFileName(std::move(settingsFileName)),
      m_mainWindow(std::make_unique<MainWindow>(m_settingsFileName)),
      m_calculator(std::make_unique<CalculatorPanel>(m_settingsFileName))
{
}

Host::~Host() = default;

void Host::start()
{
    m_calculator->resetQuantities();
    joinPanels();
    fillAboutDialog();
    // No settings file yet: a first start greets the user before anything else shows.
    const QString file = m_settingsFileName.isEmpty() ? SettingsFileName() : m_settingsFileName;
    if (!QFileInfo::exists(file)) m_mainWindow->showAbout();
    m_calculator->restore();
}

void Host::joinPanels()
{
    MainWindow& window = *m_mainWindow;
    window.hostPanel(m_calculator->pnlMain);
    window.hostPanel(m_calculator->pnlOptions);
    SetApplicationTitle(kTitle);
    window.setWindowWidth(350);
    window.setWindowHeight(300);
    window.setWindowTitle(kTitle);
    window.titleStrip()->setCaption(QStringLiteral("Bitrate Calculator"));
    const QString lockHint =
        QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock with \"=\".");
    window.statusLine()->setSimpleText(lockHint);
    // Slim mode was read before the window knew its height; applying it again gets that right.
    window.setSlim(window.isSlim());
    window.optionsAction()->setVisible(true);
    window.onOptionsTriggered = [this] { m_calculator->showOptions(); };
    JoinVideoFiles(window, *m_calculator, lockHint);
}

void Host::fillAboutDialog()
{
    AboutDialog& about = *m_mainWindow->aboutDialog();
    for (const char* name : MakerData::Credits) about.lbCredits->addItem(QString::fromUtf8(name));
    about.lbCredits->setCurrentRow(-1);
    about.setMailTo(QStringLiteral("mailto:") + QString::fromUtf8(MakerData::ContactMail) +
                    QStringLiteral("?subject=") + kTitle);
    about.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
    about.setHomePageUrl(QString::fromUtf8(MakerData::HomePageURL));
    about.setPaymentUrl(QString::fromUtf8(MakerData::PaymentURL));
}

void Host::save(Failures failures)
{
    SaveSection([this] { m_calculator->saveSettings(); }, failures);
    SaveSection([this] { m_mainWindow->saveSettings(); }, failures);
}
