// A video file's length taken into the calculator through the real file reader, from clips the
// test makes itself with ffmpeg, and every kind of file that must change nothing.
#include "CalculatorFixture.h"
#include "ui/calculator/VideoFileReading.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clips made once for the whole program: tiny pictures, a few seconds, long ones at a frame
// every ten seconds.
class Clips {
public:
    static Clips& Get()
    {
        static Clips clips;
        return clips;
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QString Folder() const { return m_dir.path(); }

private:
    Clips()
    {
        const QString tiny = QStringLiteral("size=32x32");
        Make("25.mkv", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-f",
                        "lavfi", "-i", "sine=duration=3", "-c:v", "libx264", "-preset",
                        "ultrafast", "-c:a", "aac"});
        Make("23976.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=24000/1001:duration=2",
                           "-c:v", "libx264", "-preset", "ultrafast"});
        Make("vfr.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30:duration=3", "-vf",
                         "select='lt(n,30)+not(mod(n,3))'", "-fps_mode", "vfr", "-c:v",
                         "libx264", "-preset", "ultrafast"});
        Make("clip.webm", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2", "-c:v",
                           "libvpx", "-deadline", "realtime"});
        Make("clip.avi", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=4", "-c:v",
                          "mpeg4"});
        Make("clip.ts", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-c:v",
                         "mpeg2video"});
        Make("short.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=0.4",
                           "-c:v", "libx264", "-preset", "ultrafast"});
        Write("long.srt", "1\n00:00:00,000 --> 00:01:30,000\nstill talking\n");
        Make("subtitled.mkv", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2",
                               "-i", Folder() + "/long.srt", "-c:v", "libx264", "-preset",
                               "ultrafast", "-c:s", "srt"});
        Make("subtitles-only.mkv", {"-i", Folder() + "/long.srt"});
        Make("song.m4a", {"-f", "lavfi", "-i", "sine=duration=2.5", "-c:a", "aac"});
        Make("five-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=18000",
                                "-c:v", "libx264", "-preset", "ultrafast"});
        Make("ten-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=36010",
                               "-c:v", "libx264", "-preset", "ultrafast"});
        Q_UNUSED(tiny);
    }

    void Make(const char* name, QStringList arguments)
    {
        arguments.prepend(QStringLiteral("-y"));
        arguments.prepend(QStringLiteral("error"));
        arguments.prepend(QStringLiteral("-v"));
        arguments << m_dir.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        ffmpeg.waitForFinished(60000);
        EXPECT_EQ(ffmpeg.exitCode(), 0) << name << ": " << ffmpeg.readAllStandardError().data();
    }

    void Write(const char* name, const QByteArray& content) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

struct Report {
    QString text;
    QString toolTip;
};

class VideoFileReadingTest : public CalculatorTest {
protected:
    VideoFileReadingTest() { Start(Settings()); }

    static VeltSettings Settings()
    {
        VeltSettings s;
        s.lengthMax = 7200;
        s.fileSize = 703;
        return s;
    }

    // Reads the files as a drop of them does and waits for the last word on them.
    Report Read(const QList<QByteArray>& files, VideoFileReading* reading = nullptr)
    {
        if (!reading) reading = &m_reading;
        Report last;
        const auto connection = QObject::connect(
            reading, &VideoFileReading::reported,
            [&last](const QString& text, const QString& toolTip) { last = {text, toolTip}; });
        reading->readFiles(files);
        const bool done = QTest::qWaitFor(
            [&] { return !last.text.isEmpty() && !last.text.startsWith(QStringLiteral("Reading ")); },
            20000);
        QObject::disconnect(connection);
        EXPECT_TRUE(done) << "no answer; last: " << last.text.toStdString();
        return last;
    }

    int Length() const { return velt.calculator().position(Calculator::Length); }

    // The calculator as a saved state would hold it, to show that nothing changed.
    QString State() const
    {
        const VeltSettings s = velt.calculator().currentSettings();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(s.videoBitrate)
            .arg(s.length)
            .arg(s.fileSize)
            .arg(s.lockButton)
            .arg(s.lengthMax);
    }

    Clips& clips = Clips::Get();
    VideoFileReading m_reading{velt, QStringLiteral(VELT_PROBE)};
};

struct ClipCase {
    const char* file;
    int seconds;
    const char* shown;  // what the status line says of its streams
};

class ClipLength : public VideoFileReadingTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipLength, BecomesTheLengthRoundedUp)
{
    const Report report = Read({clips.Path(GetParam().file)});
    EXPECT_EQ(Length(), GetParam().seconds) << report.text.toStdString();
    EXPECT_EQ(ui.lengthTime->secondsOfDay(), GetParam().seconds);
    EXPECT_TRUE(report.text.startsWith(QString::fromUtf8(GetParam().file) + QStringLiteral(" — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("% of the 703 MB set")));
    EXPECT_TRUE(report.text.contains(QString::fromUtf8(GetParam().shown))) << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral(" bytes)"))) << report.toolTip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ClipLength,
    testing::Values(ClipCase{"25.mkv", 3, "0:03.00, 25 fps, 1 audio"},
                    ClipCase{"23976.mp4", 3, "0:02.00, 23.976 fps, no audio"},
                    ClipCase{"vfr.mp4", 3, "17.045 fps (variable)"},
                    ClipCase{"clip.webm", 2, "0:02.00, 25 fps"},
                    ClipCase{"clip.avi", 4, "0:04.00, 25 fps"},
                    ClipCase{"clip.ts", 3, "25 fps"},
                    ClipCase{"short.mp4", 1, "0:00.40"},
                    ClipCase{"subtitled.mkv", 2, "0:02.00, 25 fps, no audio, 1 subtitle"},
                    ClipCase{"song.m4a", 3, "audio only 0:02.50"}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(VideoFileReadingTest, ALongerFileSetsTheLongestLengthAndSaysSo)
{
    Report report = Read({clips.Path("five-hours.mkv")});
    EXPECT_EQ(Length(), 7200);
    EXPECT_TRUE(report.text.contains(QStringLiteral("longer than the longest length: set to 2 "
                                                    "hours (File ▸ Options ▸ Max length)")))
        << report.text.toStdString();
    UserPicks(ui.lengthMaxList, 8);
    report = Read({clips.Path("ten-hours.mkv")});
    EXPECT_EQ(Length(), 32400);
    EXPECT_TRUE(report.text.contains(QStringLiteral("longer than the options allow")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, ALockedLengthHandsTheLockToTheVideoBitrate)
{
    velt.onLockClicked(Calculator::Length);
    const Report report = Read({clips.Path("five-hours.mkv")});
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    EXPECT_EQ(Length(), 7200);
    EXPECT_TRUE(report.text.contains(QStringLiteral("; the lock moved to the video bitrate — ")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, TheLocksLimitsApplyAsToATypedLength)
{
    // 703 MB in four seconds is more than the fastest video: the pull-back lengthens it.
    velt.onLockClicked(Calculator::Video);
    const Report report = Read({clips.Path("clip.avi")});
    EXPECT_EQ(Length(), 542);
    EXPECT_TRUE(report.text.contains(
        QStringLiteral("set — the locked section's limit put the length at 542 s — ")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, TheReportHoldsUntilTheUserChangesTheLock)
{
    QSignalSpy ended(&m_reading, &VideoFileReading::reportEnded);
    velt.onLockClicked(Calculator::Length);
    Read({clips.Path("clip.avi")});
    EXPECT_EQ(ended.count(), 1);  // the click before the file, not the lock the file moved
    velt.onLockClicked(Calculator::FileSize);
    EXPECT_EQ(ended.count(), 2);
}

TEST_F(VideoFileReadingTest, TheFirstFileThatReadsIsTakenAndTheRestCounted)
{
    const Report report = Read({clips.Path("missing.mkv"), clips.Path("long.srt"),
                                clips.Path("clip.webm"), clips.Path("clip.avi"),
                                clips.Path("25.mkv")});
    EXPECT_EQ(Length(), 2);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("clip.webm — "))) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("set — 2 other files left out — ")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, WhenNoFileReadsTheFirstFailureIsTold)
{
    const QString before = State();
    const Report report = Read({clips.Path("missing.mkv"), clips.Path("long.srt")});
    EXPECT_EQ(report.text, QStringLiteral("missing.mkv: there is no such file"));
    EXPECT_EQ(State(), before);
}

// --- Files that must change nothing.

struct BadCase {
    const char* name;
    std::function<QByteArray(const Clips&, const QString& folder)> make;
    const char* told;
};

QByteArray WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return QFile::encodeName(path);
}

QByteArray Truncated(const Clips& clips, const QString& path, qint64 size)
{
    QFile source(QFile::decodeName(clips.Path("25.mkv")));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    return WriteFile(path, source.read(size));
}

class BadFile : public VideoFileReadingTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadFile, ChangesNothingAndSaysWhy)
{
    QTemporaryDir folder;
    const QByteArray path = GetParam().make(clips, folder.path());
    const QString before = State();
    const Report report = Read({path});
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(report.text.contains(QString::fromUtf8(GetParam().told))) << report.text.toStdString();
    EXPECT_TRUE(errors.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFile,
    testing::Values(
        BadCase{"TextNamedMkv",
                [](const Clips&, const QString& f) {
                    return WriteFile(f + "/notes.mkv", "Not a video at all.\n");
                },
                "notes.mkv is not a video file, or it is damaged"},
        BadCase{"ImageNamedMkv",
                [](const Clips&, const QString& f) {
                    const QString png = f + "/picture.mkv";
                    QProcess::execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                                 "color=size=8x8", "-frames:v", "1", "-f",
                                                 "image2", "-c:v", "png", png});
                    return QFile::encodeName(png);
                },
                "picture.mkv is not a video file, or it is damaged"},
        BadCase{"ZeroBytes",
                [](const Clips&, const QString& f) { return WriteFile(f + "/empty.mkv", {}); },
                "empty.mkv is not a video file, or it is damaged"},
        BadCase{"CutAfterItsFirstBytes",
                [](const Clips& c, const QString& f) { return Truncated(c, f + "/cut.mkv", 40); },
                "cut.mkv is not a video file, or it is damaged"},
        BadCase{"NoVideoOrAudioStream",
                [](const Clips& c, const QString&) { return c.Path("subtitles-only.mkv"); },
                "no video or audio stream: the length stays"},
        BadCase{"NamedPipe",
                [](const Clips&, const QString& f) {
                    const QByteArray pipe = QFile::encodeName(f + "/pipe.mkv");
                    EXPECT_EQ(::mkfifo(pipe.constData(), 0600), 0);
                    return pipe;
                },
                "pipe.mkv is not a file (a pipe or a device)"},
        BadCase{"Device", [](const Clips&, const QString&) { return QByteArray("/dev/zero"); },
                "zero is not a file (a pipe or a device)"},
        BadCase{"Folder",
                [](const Clips&, const QString& f) {
                    QDir(f).mkdir("season.mkv");
                    return QFile::encodeName(f + "/season.mkv");
                },
                "season.mkv is a folder, not a video file"},
        BadCase{"Missing",
                [](const Clips&, const QString& f) { return QFile::encodeName(f + "/gone.mkv"); },
                "gone.mkv: there is no such file"},
        BadCase{"LinkToNothing",
                [](const Clips&, const QString& f) {
                    const QByteArray link = QFile::encodeName(f + "/dangling.mkv");
                    EXPECT_EQ(::symlink("nowhere.mkv", link.constData()), 0);
                    return link;
                },
                "dangling.mkv: there is no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoFileReadingTest, AFileThatMayNotBeReadIsTold)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root may read any file";
    QTemporaryDir folder;
    const QString path = folder.filePath("locked.mkv");
    ASSERT_TRUE(QFile::copy(QFile::decodeName(clips.Path("clip.avi")), path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const QString before = State();
    EXPECT_EQ(Read({QFile::encodeName(path)}).text,
              QStringLiteral("locked.mkv: the file may not be read"));
    EXPECT_EQ(State(), before);
}

// Names a shell or a command line would trip over, and a link, all read as any file.
class OddName : public VideoFileReadingTest, public testing::WithParamInterface<QByteArray> {};

TEST_P(OddName, IsReadAsAnyFile)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + GetParam();
    ASSERT_EQ(::symlink(clips.Path("clip.avi").constData(), path.constData()), 0);
    const Report report = Read({path});
    EXPECT_EQ(Length(), 4) << report.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, OddName,
                         testing::Values(QByteArray("with spaces.avi"),
                                         QByteArray("it's \"quoted\" $(x).avi"),
                                         QByteArray("new\nline.avi"), QByteArray("-leading.avi"),
                                         QByteArray("--hex"), QByteArray("latin1-\xe9t\xe9.avi")));

// --- A reader that goes wrong.

class BrokenReader : public VideoFileReadingTest {
protected:
    VideoFileReading& Reader(const QByteArray& script)
    {
        const QString path = m_folder.filePath("vantor-velt-probe");
        WriteFile(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_broken = std::make_unique<VideoFileReading>(velt, path);
        return *m_broken;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<VideoFileReading> m_broken;
};

TEST_F(BrokenReader, EachFailureIsToldAndChangesNothing)
{
    const QString before = State();
    const QByteArray clip = clips.Path("clip.avi");
    EXPECT_EQ(Read({clip}, &Reader("kill -SEGV $$\n")).text,
              QStringLiteral("clip.avi: the file reader broke down"));
    EXPECT_EQ(Read({clip}, &Reader("echo 'vantor-velt-probe 2'; echo size 12\n")).text,
              QStringLiteral("clip.avi: the file reader's answer makes no sense"));
    EXPECT_EQ(Read({clip}, &Reader("head -c 200000 /dev/zero\n")).text,
              QStringLiteral("clip.avi: the file reader's answer makes no sense"));
    // An answer of the right form with the wrong exit status is not believed either.
    EXPECT_EQ(Read({clip}, &Reader("printf 'vantor-velt-probe 2\\nerror missing\\n'; exit 0\n")).text,
              QStringLiteral("clip.avi: the file reader's answer makes no sense"));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(BrokenReader, AZeroLengthChangesNothing)
{
    const QString before = State();
    const Report report = Read(
        {clips.Path("clip.avi")},
        &Reader("printf 'vantor-velt-probe 2\\nsize 10\\nbitrate -\\ncontainer -\\n"
                "video 0 25/1 25/1 - 32 32 1/1\\nsubtitles 0\\nend\\n'\n"));
    EXPECT_TRUE(report.text.contains(QStringLiteral("set — it lasts 0 seconds: the length stays")))
        << report.text.toStdString();
    EXPECT_EQ(State(), before);
}

TEST_F(VideoFileReadingTest, AMissingReaderIsToldOnceForAllTheFiles)
{
    VideoFileReading reading(velt, QStringLiteral("/nonexistent/vantor-velt-probe"));
    const QString before = State();
    EXPECT_EQ(Read({clips.Path("clip.avi"), clips.Path("25.mkv")}, &reading).text,
              QStringLiteral("clip.avi: the file reader vantor-velt-probe is missing "
                             "(reinstall Vantor Velt)"));
    EXPECT_EQ(State(), before);
}

TEST(VideoFileProbe, AReaderThatHangsIsStoppedAtTheTimeLimit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vantor-velt-probe");
    WriteFile(path, "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    VideoFileProbe probe(path, std::chrono::milliseconds(300));
    QSignalSpy finished(&probe, &VideoFileProbe::finished);
    QElapsedTimer clock;
    clock.start();
    probe.read("/dev/null");
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_LT(clock.elapsed(), 3000);
    const auto result = finished.first().first().value<VideoFileProbe::Result>();
    EXPECT_EQ(result.failure, ReaderFailure::TimedOut);
    EXPECT_FALSE(probe.isReading());
}

// --- The menu of the length section.

// The menu a right-click on `widget` opens, once it shows.
QMenu* RightClickMenu(QWidget* widget)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* open = qobject_cast<QMenu*>(top);
            if (open && open->isVisible()) menu = open;
        }
        return menu != nullptr;
    });
    return shown ? menu : nullptr;
}

TEST_F(VideoFileReadingTest, EveryPartOfTheLengthSectionOffersTheEntry)
{
    const QList<QWidget*> parts{ui.lengthSlider, ui.secondsText, ui.framesText, ui.lengthTime};
    for (QWidget* part : parts) {
        QMenu* menu = RightClickMenu(part);
        ASSERT_NE(menu, nullptr) << part->objectName().toStdString();
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Length of a video file…"));
        // The time field keeps its editing entries below.
        if (part == ui.lengthTime) {
            EXPECT_GT(menu->actions().size(), 3);
        }
        menu->close();
    }
}

TEST_F(VideoFileReadingTest, TheLengthSectionsMenuOpensAFileDialogForVideos)
{
    QMenu* menu = m_reading.lengthMenu(ui.lengthSection);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Length of a video file…"));
    menu->actions().first()->trigger();
    auto* dialog = ui.mainPanel->window()->findChild<QFileDialog*>(QStringLiteral("dlgVideoFile"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->nameFilters().first().startsWith(QStringLiteral("Video files (*.mkv")));
    EXPECT_EQ(dialog->nameFilters().last(), QStringLiteral("All files (*)"));
    QSignalSpy reported(&m_reading, &VideoFileReading::reported);
    dialog->selectFile(QFile::decodeName(clips.Path("clip.webm")));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Length() == 2; }, 20000));
    delete menu;
}

}  // namespace
