// The calculator's set-up inside the main window, and what it keeps between runs.
#include "ui/calculator/TfrmVelt.h"

#include "ui/about/MakerData.h"
#include "ui/about/TkxAboutForm.h"
#include "ui/mainwindow/SimpleStatusBar.h"
#include "ui/mainwindow/TfrmMain.h"
#include "ui/mainwindow/TitleStrip.h"
#include "ui/controls/TdpNumSpinEdit.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/SettingsFileName.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

namespace {

const QString kTitle = QStringLiteral("Vantor Velt");
const QString kSection = QStringLiteral("Velt");

}  // namespace

QString TfrmVelt::SettingsFile() const
{
    return settingsFileName_.isEmpty() ? SettingsFileName() : settingsFileName_;
}

void TfrmVelt::FormCreate(QObject*)
{
    created_ = true;
    InitCalculator();
}

void TfrmVelt::InitCalculator()
{
    // On a new form the lock is still LockNone, so these writes store their values without
    // dividing or moving a slider. Each one but setCalcBR still ends in ShowEncoderFigures, which
    // must therefore cope with both number editors being null here.
    setCalcBR(1.0);
    setCalcBRA(1.0);
    setCalcBRV(1.0);
    setCalcLength(1.0);
    setCalcSize(1.0);
    EmbedInMainWindow();
    SetUpAboutBox();
    // Has to come before LoadSettings: restoring the file-size limit and the lock uses both
    // editors.
    CreateSpinEdits();
    LoadSettings();
    // Restoring selects the audio lists without running their handlers, so the audio bitrate is
    // worked out from them only here.
    BringDisplaysUpToDate();
}

void TfrmVelt::EmbedInMainWindow()
{
    // The main window must exist by now, as must the about box for the next step.
    frmMain->HostPanel(pnlMain);
    frmMain->HostPanel(pnlOptions);
    SetApplicationTitle(kTitle);
    frmMain->setWinMinWidth(350);
    frmMain->setWinMinHeight(300);
    frmMain->setWindowTitle(kTitle);
    frmMain->cabtTitle->setCaption(QStringLiteral("Bitrate Calculator"));
    frmMain->StatusBar->setSimpleText(
        QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock with \"=\"."));
    // Slim mode was read before the window knew its height; applying it again gets that right.
    frmMain->setPrefsSlim(frmMain->PrefsSlim());
    frmMain->actOptions->setVisible(true);
    // The handler captures this form, so it must not run once the calculator is gone.
    frmMain->OnOptionsExecute = [this](QObject* sender) { ShowOptions(sender); };
}

void TfrmVelt::SetUpAboutBox()
{
    // Names are appended, so a second call would list them twice.
    for (const char* name : MakerData::Credits) AboutBox->lbCredits->addItem(QString::fromUtf8(name));
    AboutBox->lbCredits->setCurrentRow(-1);
    AboutBox->setMailTo(QStringLiteral("mailto:") + QString::fromUtf8(MakerData::ContactMail) +
                        QStringLiteral("?subject=") + kTitle);
    AboutBox->setHomePageTXT(QString::fromUtf8(MakerData::HomePageText));
    AboutBox->setURLHomePage(QString::fromUtf8(MakerData::HomePageURL));
    AboutBox->setURLPayment(QString::fromUtf8(MakerData::PaymentURL));

    // No settings file yet: a first start greets the user before anything else shows.
    if (!QFileInfo::exists(SettingsFile())) frmMain->actAboutExecute();
}

void TfrmVelt::LoadSettings()
{
    const IniSection ini(SettingsFile(), kSection);
    const VeltSettings defaults;
    const auto read = [&](const char* key, int fallback) {
        return ini.ReadInteger(QString::fromLatin1(key), fallback);
    };
    // The values are all gathered before one is applied, as the order that matters is the one in
    // ApplySettings, not the order of reading.
    VeltSettings s;
    s.AudioStreams = read("AudioStreams", defaults.AudioStreams);
    s.AudioFormat = read("AudioFormat", defaults.AudioFormat);
    s.AudioBitrate = read("AudioBitrate", defaults.AudioBitrate);
    s.VideoBitrate = read("VideoBitrate", defaults.VideoBitrate);
    // V-MAX holds the choice 1 or 2 that setPrefsVideoMax takes, whereas L-MAX and S-MAX hold the
    // slider limits themselves, in seconds and MB.
    s.VideoMax = read("V-MAX", defaults.VideoMax);
    s.Length = read("Length", defaults.Length);
    s.FPS = read("FPS", defaults.FPS);
    s.LengthMax = read("L-MAX", defaults.LengthMax);
    s.FileSize = read("FileSize", defaults.FileSize);
    s.FileSizeMax = read("S-MAX", defaults.FileSizeMax);
    s.LockButton = read("LockButton", defaults.LockButton);
    ApplySettings(s);
}

void TfrmVelt::SaveSettings()
{
    IniSectionWriter ini(SettingsFile(), kSection);
    const VeltSettings s = CurrentSettings();
    const auto write = [&](const char* key, int value) {
        ini.WriteInteger(QString::fromLatin1(key), value);
    };
    // Each key must be spelled as in LoadSettings, or its value is replaced by the default on the
    // next start.
    write("AudioStreams", s.AudioStreams);
    write("AudioFormat", s.AudioFormat);
    write("AudioBitrate", s.AudioBitrate);
    write("VideoBitrate", s.VideoBitrate);
    write("V-MAX", s.VideoMax);
    write("Length", s.Length);
    write("L-MAX", s.LengthMax);
    write("FPS", s.FPS);
    write("FileSize", s.FileSize);
    write("S-MAX", s.FileSizeMax);
    write("LockButton", s.LockButton);
    ini.Save();
}

void TfrmVelt::FormDestroy(QObject*)
{
    // A file that cannot be written is reported; shutdown goes on either way.
    RunGuarded([this] { SaveSettings(); });
    // The editors are children of their section panels. Deleting them here also takes them off the
    // panels' child lists, so the panels do not delete them again; the pointers are cleared so
    // that none is left dangling.
    delete nseVideoBitrate;
    nseVideoBitrate = nullptr;
    delete nseFileSize;
    nseFileSize = nullptr;
}
