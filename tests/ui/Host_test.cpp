// The host joining the calculator to the main window: set-up from the settings file, the first
// start, and what shutdown writes back.
#include "app/Host.h"
#include "support/CalculatorControls.h"
#include "support/ErrorRecorder.h"
#include "ui/about/AboutDialog.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HostTest : public ::testing::Test {
  protected:
    QString File() const { return dir.filePath(QStringLiteral("vantor-velt.ini")); }

    // Replaces whatever the file held, since opening it for writing alone truncates it. A failed
    // ASSERT leaves this function but not the calling test, which would go on without the content.
    void Prepare(const QByteArray& content)
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike to the caller.
    QByteArray Saved() const
    {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts the program's two windows the way start-up does.
    void Start(const QString& file)
    {
        host = std::make_unique<Host>(file);
        // These pointers are set before host->start(), because the about box runs its event loop
        // inside that call and the tests' timers reach the windows through them.
        mainWindow = &host->mainWindow();
        calculator = &host->calculator();
        host->start();
    }

    // Ends them the way shutdown does: both sections written, the calculator's first.
    void Stop()
    {
        // Makes a second call harmless: a test may stop the host itself, and the destructor calls
        // this again.
        if (!host) return;
        // Saving is a step of its own and needs the host alive, so it comes before the reset.
        host->save();
        host.reset();
        // The window goes with the host. Clearing the pointer lets About() answer null instead of
        // reading a deleted window.
        mainWindow = nullptr;
        calculator = nullptr;
    }

    // Saves and ends the host while the directory and the error recorder still exist, as members
    // are destroyed after this body.
    ~HostTest() override { Stop(); }

    AboutDialog* About() const { return mainWindow ? mainWindow->aboutDialog() : nullptr; }
    CalculatorControls Controls() const { return CalculatorControls(*calculator); }

    QTemporaryDir dir;
    ErrorRecorder errors;
    // Holds the tests' timers: one that a test leaves unfired goes with the test.
    QObject timers;
    // Declared after the directory, recorder and timers, and so destroyed before them.
    std::unique_ptr<Host> host;
    MainWindow* mainWindow = nullptr;
    CalculatorPanel* calculator = nullptr;
};

TEST_F(HostTest, HostsTheCalculatorInTheMainWindow)
{
    Prepare("[Velt]\n");
    Start(File());
    EXPECT_EQ(mainWindow->windowTitle(), "Vantor Velt");
    EXPECT_EQ(mainWindow->titleStrip()->caption(), "Bitrate Calculator");
    EXPECT_EQ(mainWindow->statusLine()->simpleText(),
              "Lock the section to calculate with the \"?\"-button. Unlock with \"=\".");
    EXPECT_EQ(mainWindow->windowWidth(), 350);
    EXPECT_EQ(mainWindow->windowHeight(), 300);
    EXPECT_TRUE(mainWindow->optionsAction()->isVisible());
    EXPECT_TRUE(mainWindow->isAncestorOf(calculator->mainPanel()));
    EXPECT_TRUE(mainWindow->isAncestorOf(calculator->optionsPanel()));
    // The title of the error box; never the platform's application display name, which it would
    // append to the about box's title.
    EXPECT_EQ(applicationTitle(), "Vantor Velt");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());

    mainWindow->show();
    EXPECT_TRUE(calculator->mainPanel()->isVisible());
    EXPECT_FALSE(calculator->optionsPanel()->isVisible());
    mainWindow->optionsAction()->trigger();
    EXPECT_TRUE(calculator->optionsPanel()->isVisible());
}

TEST_F(HostTest, FillsTheAboutBox)
{
    Prepare("");
    Start(File());
    EXPECT_EQ(namedChild<QListWidget>(About(), "credits")->count(), 4);
    EXPECT_EQ(namedChild<QListWidget>(About(), "credits")->currentRow(), -1);
    EXPECT_TRUE(About()->mailTo().startsWith("mailto:"));
    EXPECT_TRUE(About()->mailTo().endsWith("?subject=Vantor Velt"));
    EXPECT_FALSE(About()->homePageText().contains("://"));
    EXPECT_TRUE(About()->homePageUrl().endsWith(About()->homePageText()));
    EXPECT_TRUE(About()->paymentUrl().contains("amount=5.00"));
}

TEST_F(HostTest, AFirstStartShowsTheAboutBoxBeforeAnythingElse)
{
    bool shownAlone = false;
    QTimer::singleShot(0, &timers, [&] {
        shownAlone =
            About() && About()->isVisible() && About()->isModal() && !mainWindow->isVisible();
        if (About()) About()->accept();
    });
    Start(File());
    EXPECT_TRUE(shownAlone);
    // The first start comes up with the defaults.
    EXPECT_EQ(Controls().videoSlider->position(), 45000);
    EXPECT_EQ(Controls().videoField->text(), "4.5000");
    EXPECT_EQ(Controls().lengthSlider->position(), 3600);
    EXPECT_EQ(Controls().fileSizeSlider->position(), 4096);
    EXPECT_EQ(calculator->calculator().lock(), Calculator::NoSection);
    EXPECT_EQ(calculator->calculator().audioBitrate(), 393216.0);

    Stop();
    const QList<QByteArray> lines = Saved().split('\n');
    const QList<QByteArray> expected = {"[Velt]",         "AudioStreams=1",     "AudioFormat=0",
                                        "AudioBitrate=9", "VideoBitrate=45000", "V-MAX=1",
                                        "Length=3600",    "L-MAX=7200",         "FPS=25",
                                        "FileSize=4096",  "S-MAX=5120",         "LockButton=0"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    const qsizetype main = lines.indexOf("[Main]");
    ASSERT_GT(main, expected.size() - 1);
    EXPECT_TRUE(lines.at(main + 1).startsWith("Slim="));
    EXPECT_TRUE(lines.at(main + 2).startsWith("StayOnTop="));
    EXPECT_TRUE(lines.at(main + 3).startsWith("Left="));
    EXPECT_TRUE(lines.at(main + 4).startsWith("Top="));
}

TEST_F(HostTest, ASecondStartShowsNoAboutBoxAndRestoresTheFirstRun)
{
    Prepare(
        "[Velt]\nVideoBitrate=33000\nLength=1234\nFileSize=777\nAudioStreams=2\n"
        "AudioFormat=1\n");
    bool aboutShown = false;
    QTimer::singleShot(0, &timers, [&] {
        aboutShown = About()->isVisible();
        About()->reject();
    });
    Start(File());
    EXPECT_FALSE(aboutShown);
    EXPECT_EQ(Controls().videoSlider->position(), 33000);
    EXPECT_EQ(Controls().lengthSlider->position(), 1234);
    EXPECT_EQ(Controls().fileSizeSlider->position(), 777);
    EXPECT_EQ(calculator->calculator().audioBitrate(), 2 * 1536 * 1024.0);
    EXPECT_EQ(Controls().videoSlider->maximum(), 89500);
}

TEST_F(HostTest, ASavedLockIsInForceBeforeTheWindowShows)
{
    Prepare("[Velt]\nAudioStreams=0\nVideoBitrate=15000\nLength=3600\nFileSize=10\nLockButton=3\n");
    Start(File());
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_EQ(calculator->calculator().lock(), Calculator::FileSize);
    EXPECT_EQ(Controls().fileSizeSlider->position(), 675);
    Stop();
    EXPECT_TRUE(Saved().contains("FileSize=675"));
    EXPECT_TRUE(Saved().contains("LockButton=3"));
}

TEST_F(HostTest, RestoresPositionsWithinTheRangesInForceWhenRead)
{
    struct Case {
        QByteArray file;
        int video;
    };
    for (const Case& c : {Case{"[velt]\nvideobitrate=95000\nV-MAX=1\n", 90000},
                          Case{"[Velt]\nVideoBitrate=50\n", 100},
                          Case{"[Velt]\nVideoBitrate=12000\nV-MAX=2\n", 15000},
                          Case{"[Velt]\nVideoBitrate=0x7530\n", 30000}}) {
        Prepare(c.file);
        Start(File());
        EXPECT_EQ(Controls().videoSlider->position(), c.video) << c.file.toStdString();
        Stop();
    }
}

TEST_F(HostTest, KeepsEveryOtherLineOfTheFile)
{
    Prepare("; my notes\n[Velt]\nVideoBitrate=20000\nMine=7\n\n[Other]\nx=1\n");
    Start(File());
    Stop();
    const QByteArray saved = Saved();
    // The comment, the key the program does not know and the order of the lines all survive, so
    // the file is updated in place and not written anew.
    EXPECT_TRUE(saved.startsWith("; my notes\n[Velt]\nVideoBitrate=20000\nMine=7\n"));
    EXPECT_TRUE(saved.contains("[Other]\nx=1\n"));
}

// Every way out saves through Host::save, reported or not (the display gone): each makes the
// folders missing on the way to a first run's file.
class HostFirstRunTest : public HostTest, public ::testing::WithParamInterface<Host::Failures> {};

TEST_P(HostFirstRunTest, ASaveMakesTheMissingSettingsFolder)
{
    const QString folder = dir.filePath(QStringLiteral("config/vantor-velt"));
    const QString file = folder + QStringLiteral("/vantor-velt.ini");
    QTimer::singleShot(0, &timers, [this] { About()->accept(); });
    Start(file);
    Controls().videoSlider->setValue(50300);
    host->save(GetParam());
    EXPECT_TRUE(errors.Messages().isEmpty()) << errors.Messages().join(u'\n').toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("\nVideoBitrate=50300\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Main]\n")) << text.toStdString();
    host.reset();
    mainWindow = nullptr;
    calculator = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Ways, HostFirstRunTest,
                         ::testing::Values(Host::Failures::Reported, Host::Failures::Silent),
                         [](const auto& info) {
                             return info.param == Host::Failures::Reported ? "Reported" : "Silent";
                         });

TEST_F(HostTest, AFileThatCannotBeWrittenIsReportedForBothSectionsAndShutdownGoesOn)
{
    // A file under a regular file cannot be created, even by root.
    Prepare("");
    // The settings file of the other tests takes the place of a directory in this path, so opening
    // the file fails whatever the user's rights.
    const QString file = File() + QStringLiteral("/vantor-velt.ini");
    // No file can exist at that path, so this is a first start, and the about box has to be
    // accepted for Start() to return.
    QTimer::singleShot(0, &timers, [this] { About()->accept(); });
    Start(file);
    Stop();
    const QString message = QStringLiteral("Unable to write to %1.").arg(file);
    // One message for each section: the first failure neither stops the second section from being
    // tried nor keeps Stop() from returning.
    EXPECT_EQ(errors.Messages(), QStringList({message, message}));
}

TEST_F(HostTest, ASessionEndInTheFirstBoxSilencesTheRestOfTheSave)
{
    Prepare("");
    const QString file = File() + QStringLiteral("/vantor-velt.ini");
    QTimer::singleShot(0, &timers, [this] { About()->accept(); });
    Start(file);
    // The reporter stands for the box: the session ends while it is open.
    int boxes = 0;
    bool savingInTheBox = false;
    const ErrorReporter recorder = setErrorReporter([&](const QString&) {
        ++boxes;
        savingInTheBox = host->isSaving();
        host->silenceFailures();
    });
    host->save();
    setErrorReporter(recorder);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(savingInTheBox);
    EXPECT_FALSE(host->isSaving());
    // Counted through the recorder again: nothing more is reported after the session ended.
    host->save();
    EXPECT_TRUE(errors.Messages().isEmpty()) << errors.Messages().join(u'\n').toStdString();
    host.reset();
    mainWindow = nullptr;
    calculator = nullptr;
}

}  // namespace
