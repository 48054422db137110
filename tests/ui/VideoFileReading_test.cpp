// A video file's length taken into the calculator through the real file reader, from clips the
// test makes itself with ffmpeg, and every kind of file that must change nothing.
#include "VideoFileFixture.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    EXPECT_TRUE(report.text.contains(QString::fromUtf8(GetParam().shown)))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral(" bytes)"))) << report.toolTip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ClipLength,
    testing::Values(ClipCase{"25.mkv", 3, "0:03.00, 25 fps, 1 audio"},
                    ClipCase{"23976.mp4", 3, "0:02.00, 23.976 fps, no audio"},
                    ClipCase{"vfr.mp4", 3, "17.045 fps (variable)"},
                    ClipCase{"clip.webm", 2, "0:02.00, 25 fps"},
                    ClipCase{"clip.avi", 4, "0:04.00, 25 fps"}, ClipCase{"clip.ts", 3, "25 fps"},
                    ClipCase{"short.mp4", 1, "0:00.40"},
                    ClipCase{"subtitled.mkv", 2, "0:02.00, 25 fps, no audio, 1 subtitle"},
                    ClipCase{"song.m4a", 3, "audio only 0:02.50"},
                    ClipCase{"audio-first.mkv", 3, "0:03.00, 25 fps, 1 audio"},
                    ClipCase{"audio-first.mp4", 3, "0:03.00, 25 fps, 1 audio"},
                    ClipCase{"audio-first.ts", 3, "0:03.00, 25 fps, 1 audio"},
                    ClipCase{"late-audio.ts", 10, "0:10.00, 25 fps, 1 audio"},
                    ClipCase{"late-audio.flv", 30, "0:30.00, 25 fps, 1 audio"},
                    // The segment's own two seconds, not the tag's 99 hours.
                    ClipCase{"stale-tag.mkv", 2, "0:02.00, 25 fps, no audio"},
                    // A cover as a video track of one frame: the audio's 3.023 s, not 0.04 s.
                    ClipCase{"cover.mka", 4, "0:03.02"},
                    // Raw audio known only by its ending.
                    ClipCase{"damaged.ac3", 4, "audio only 0:03.03"}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

struct AudioCase {
    const char* file;
    const char* audio;  // the tooltip's line of the audio stream
};

class AudioFacts : public VideoFileReadingTest, public testing::WithParamInterface<AudioCase> {};

// Those formats' streams may start late: the audio is read as far into the file as it takes.
TEST_P(AudioFacts, AreTheStreamsOwnWhereItStartsLate)
{
    const Report report = Read({clips.Path(GetParam().file)});
    EXPECT_TRUE(report.toolTip.contains(QString::fromUtf8(GetParam().audio)))
        << report.toolTip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LateAudio, AudioFacts,
    testing::Values(AudioCase{"late-audio.ts", "Audio 1: mp2, 1 channel, 128,000 bit/s"},
                    AudioCase{"late-audio.flv", "Audio 1: mp3, 1 channel, 64,000 bit/s"},
                    AudioCase{"audio-first.ts", "Audio 1: mp2, 1 channel, 384,000 bit/s"}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(VideoFileReadingTest, AStaleDurationTagIsNotTheLength)
{
    const Report report = Read({clips.Path("stale-tag.mkv")});
    EXPECT_EQ(Length(), 2);
    EXPECT_FALSE(report.text.contains(QStringLiteral("longest length")))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("Length 0:02.00 of the file")))
        << report.toolTip.toStdString();
}

// A damaged AVI file whose stream claims 47,722 hours; ffprobe repeats it.
TEST_F(VideoFileReadingTest, ALengthBeyondAnyVideoIsToldAndChangesNothing)
{
    const QString before = State();
    const Report report = Read({QFile::encodeName(QStringLiteral(VELT_READER_CORPUS) +
                                                  "/beyond-any-video-plain-1111.avi")});
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(report.text.contains(QStringLiteral(
        "set — it claims to last 47,722 hours, longer than any real video: the length stays")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, ALongerFileRaisesTheLongestLengthAsPickingItThereWould)
{
    Report report = Read({clips.Path("five-hours.mkv")});
    EXPECT_EQ(Length(), 18000);
    EXPECT_EQ(ui.lengthMaxList->itemIndex(), 4);
    EXPECT_EQ(velt.calculator().currentSettings().lengthMax, 18000);
    EXPECT_EQ(ui.lengthSlider->maximum(), 18000);
    EXPECT_TRUE(
        report.text.contains(QStringLiteral("the longest length was raised to 5 hours "
                                            "(File ▸ Options ▸ Max length)")))
        << report.text.toStdString();
    // The longest length is never lowered by a shorter file.
    Read({clips.Path("clip.avi")});
    EXPECT_EQ(ui.lengthMaxList->itemIndex(), 4);
}

TEST_F(VideoFileReadingTest, BeyondNineHoursTheFigureIsForNineHoursAndSaysSo)
{
    const Report report = Read({clips.Path("ten-hours.mkv")});
    EXPECT_EQ(Length(), 32400);
    EXPECT_EQ(ui.lengthMaxList->itemIndex(), 8);
    EXPECT_TRUE(report.text.contains(QStringLiteral(
        "longer than 9 hours, the longest length there is: the figures are for 9 hours and the "
        "file would not fit")))
        << report.text.toStdString();
}

TEST_F(VideoFileReadingTest, AFileNamedWithOthersThatGiveNoLengthCountsThem)
{
    const Report report = Read({clips.Path("clip.webm"), clips.Path("season/notes.txt")});
    EXPECT_EQ(Length(), 2);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("clip.webm — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("set — 1 file passed over — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(
        QStringLiteral("\nPassed over: notes.txt: not a video file, or it is damaged")))
        << report.toolTip.toStdString();
}

// --- Files that must change nothing.

struct BadCase {
    const char* name;
    std::function<QByteArray(const Clips&, const QString& folder)> make;
    const char* told;
};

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
    EXPECT_TRUE(report.text.contains(QString::fromUtf8(GetParam().told)))
        << report.text.toStdString();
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
                    QProcess::execute("ffmpeg",
                                      {"-v", "error", "-f", "lavfi", "-i", "color=size=8x8",
                                       "-frames:v", "1", "-f", "image2", "-c:v", "png", png});
                    return QFile::encodeName(png);
                },
                "picture.mkv is not a video file, or it is damaged"},
        BadCase{"ZeroBytes",
                [](const Clips&, const QString& f) { return WriteFile(f + "/empty.mkv", {}); },
                "empty.mkv is empty (0 bytes)"},
        BadCase{"CutAfterItsFirstBytes",
                [](const Clips& c, const QString& f) { return Truncated(c, f + "/cut.mkv", 40); },
                "cut.mkv is not a video file, or it is damaged"},
        BadCase{"NoVideoOrAudioStream",
                [](const Clips& c, const QString&) { return c.Path("subtitles-only.mkv"); },
                "no video or audio stream: the length stays"},
        BadCase{"NamedPipe",
                [](const Clips&, const QString& f) {
                    QByteArray pipe = QFile::encodeName(f + "/pipe.mkv");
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
                "The folder season.mkv holds no video file: the length stays"},
        BadCase{"Missing",
                [](const Clips&, const QString& f) { return QFile::encodeName(f + "/gone.mkv"); },
                "gone.mkv: there is no such file"},
        BadCase{"LinkToNothing",
                [](const Clips&, const QString& f) {
                    QByteArray link = QFile::encodeName(f + "/dangling.mkv");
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
    EXPECT_EQ(
        Read({clip}, &Reader("printf 'vantor-velt-probe 2\\nerror missing\\n'; exit 0\n")).text,
        QStringLiteral("clip.avi: the file reader's answer makes no sense"));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(BrokenReader, AZeroLengthChangesNothing)
{
    const QString before = State();
    const Report report =
        Read({clips.Path("clip.avi")},
             &Reader("printf 'vantor-velt-probe 2\\nsize 10\\nbitrate -\\ncontainer -\\n"
                     "video 0 25/1 25/1 - 32 32 1/1\\nsubtitles 0\\nend\\n'\n"));
    EXPECT_TRUE(report.text.contains(QStringLiteral("set — it lasts 0 seconds: the length stays")))
        << report.text.toStdString();
    EXPECT_EQ(State(), before);
}

TEST_F(BrokenReader, ALengthBeyondAnyVideoChangesNothing)
{
    const QString before = State();
    const Report report = Read(
        {clips.Path("clip.avi")},
        &Reader("printf 'vantor-velt-probe 2\\nsize 10\\nbitrate -\\ncontainer 21539088000000000\\n"
                "video - 25/1 25/1 - - - -\\nsubtitles 0\\nend\\n'\n"));
    EXPECT_TRUE(report.text.contains(QStringLiteral(
        "set — it claims to last 5,983,080 hours, longer than any real video: the length stays")))
        << report.text.toStdString();
    EXPECT_EQ(State(), before);
}

TEST_F(BrokenReader, TheMemoryLimitIsToldAndChangesNothing)
{
    const QString before = State();
    EXPECT_EQ(Read({clips.Path("clip.avi")},
                   &Reader("printf 'vantor-velt-probe 2\\nerror memory-limit\\n'; exit 2\n"))
                  .text,
              QStringLiteral("clip.avi is damaged: reading it took more memory than any video "
                             "file needs"));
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
    probe.read("/dev/null");
    // Ended well before its minute of sleep: the limit stopped it, however busy the machine.
    ASSERT_TRUE(finished.wait(30000));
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
        EXPECT_EQ(menu->actions().constFirst()->text(), QStringLiteral("Length of video files…"));
        // The time field keeps its editing entries below.
        if (part == ui.lengthTime) {
            EXPECT_GT(menu->actions().size(), 3);
        }
        menu->close();
    }
}

TEST_F(VideoFileReadingTest, TheLengthSectionsMenuOpensAFileDialogForVideos)
{
    QMenu* menu = m_view.lengthMenu(ui.lengthSection);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().constFirst()->text(), QStringLiteral("Length of video files…"));
    menu->actions().constFirst()->trigger();
    auto* dialog =
        ui.mainPanel->window()->findChild<QFileDialog*>(QStringLiteral("videoFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(
        dialog->nameFilters().constFirst().startsWith(QStringLiteral("Video files (*.mkv")));
    EXPECT_EQ(dialog->nameFilters().constLast(), QStringLiteral("All files (*)"));
    // Two files picked at once, as the dialog's name field takes them: one set.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->setDirectory(clips.Folder());
    auto* names = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(names, nullptr);
    names->setText(QStringLiteral("\"clip.webm\" \"clip.avi\""));
    const QPointer<QFileDialog> open(dialog);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Length() == 6; }, 20000)) << Length();
    delete menu;

    // The dialog keeps its history in Qt's own settings once it is gone: in the home and XDG
    // folders the test is run with, inside the folder of its own, never the user's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 20000));
    const QString ownFolder = qEnvironmentVariable("VELT_OWN_HOME");
    ASSERT_FALSE(ownFolder.isEmpty()) << "the test runs without a home and XDG folders of its own";
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        EXPECT_TRUE(qEnvironmentVariable(variable).startsWith(ownFolder + u'/')) << variable;
    }
    QFile history(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QtProject.conf"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(history.readAll().contains(QUrl::fromLocalFile(clips.Folder()).toEncoded()));
}

}  // namespace
