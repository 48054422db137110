// A set of named files and folders read for the calculator and the planner alike, through the
// real file reader over clips made with ffmpeg: what it stands for, what is passed over and why,
// and a set replaced or cancelled while it is read.
#include "core/plan/SetReading.h"
#include "VideoClips.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class SetReadingTest : public testing::Test {
  protected:
    // Reads and waits for the set's one report.
    SetReading::Result Read(const QList<QByteArray>& names, SetReading& reading)
    {
        QSignalSpy finished(&reading, &SetReading::finished);
        reading.read(names, true);
        EXPECT_TRUE(finished.wait(20000));
        EXPECT_EQ(finished.count(), 1);
        return finished.isEmpty() ? SetReading::Result{}
                                  : finished.first().first().value<SetReading::Result>();
    }
    SetReading::Result Read(const QList<QByteArray>& names) { return Read(names, reading); }

    static QStringList Names(const QList<PlanInputFile>& files)
    {
        QStringList names;
        for (const PlanInputFile& file : files)
            names << QFileInfo(QFile::decodeName(file.path)).fileName();
        return names;
    }

    static QStringList Passed(const SetReading::Result& result)
    {
        QStringList passed;
        for (const PassedOverFile& file : result.passedOver)
            passed << QFileInfo(QFile::decodeName(file.name)).fileName() + QStringLiteral(": ") +
                          file.reason;
        return passed;
    }

    Clips& clips = Clips::Get();
    SetReading reading{QStringLiteral(VELT_PROBE)};
};

TEST_F(SetReadingTest, GivesTheFilesWithALengthAndPassesOverTheRestWithReasonsThatNameNoFile)
{
    QSignalSpy listed(&reading, &SetReading::listed);
    QSignalSpy progressed(&reading, &SetReading::progressed);
    const SetReading::Result result =
        Read({QFile::encodeName(clips.Folder() + QStringLiteral("/season")), clips.Path("25.mkv"),
              clips.Path("subtitles-only.mkv"), clips.Path("missing.mkv"), clips.Path("song.m4a")});
    ASSERT_EQ(listed.count(), 1);
    EXPECT_EQ(listed.first().first().toInt(), 7);
    ASSERT_FALSE(progressed.isEmpty());
    EXPECT_EQ(progressed.last(), (QList<QVariant>{7, 7}));
    EXPECT_EQ(Names(result.files), (QStringList{"ep1.mkv", "ep2.mkv", "ep10.mkv", "25.mkv"}));
    ASSERT_EQ(result.lengths.size(), 4);
    QList<qint64> seconds;
    for (const VideoFileLength& length : result.lengths) seconds << length.seconds();
    EXPECT_EQ(seconds, (QList<qint64>{3, 4, 1, 3}));
    // The listing's first, then the reader's, in the set's order; the theme song beside the
    // videos is no episode.
    EXPECT_EQ(Passed(result),
              (QStringList{"notes.txt: no video file (text)",
                           "subtitles-only.mkv: no video or audio stream",
                           "missing.mkv: there is no such file", "song.m4a: audio only"}));
    for (const PassedOverFile& file : result.passedOver)
        EXPECT_FALSE(file.reason.contains(QStringLiteral(".m"))) << file.reason.toStdString();
    EXPECT_EQ(result.read.size(), 7);
    EXPECT_EQ(result.leftOut, 0);
    EXPECT_FALSE(result.readerMissing);
    EXPECT_FALSE(reading.isReading());
}

TEST_F(SetReadingTest, ASetOfAudioFilesAloneCountsThem)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("song 2.m4a"));
    ASSERT_TRUE(QFile::copy(QFile::decodeName(clips.Path("song.m4a")), copy));
    const SetReading::Result result = Read({clips.Path("song.m4a"), QFile::encodeName(copy)});
    EXPECT_EQ(Names(result.files), (QStringList{"song.m4a", "song 2.m4a"}));
    EXPECT_TRUE(result.passedOver.isEmpty());
}

TEST_F(SetReadingTest, AFolderOfNothingIsReportedFromTheEventLoopToo)
{
    QTemporaryDir folder;
    QSignalSpy listed(&reading, &SetReading::listed);
    QSignalSpy finished(&reading, &SetReading::finished);
    reading.read({QFile::encodeName(folder.path())}, false);
    EXPECT_EQ(finished.count(), 0);  // not yet: a caller may still connect
    EXPECT_TRUE(reading.isReading());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(listed.count(), 1);
    const auto result = finished.first().first().value<SetReading::Result>();
    EXPECT_TRUE(result.files.isEmpty());
    EXPECT_TRUE(result.read.isEmpty());
    EXPECT_TRUE(result.passedOver.isEmpty());
}

TEST_F(SetReadingTest, AMissingReaderIsToldOnce)
{
    SetReading missing(QStringLiteral("/nonexistent/vantor-velt-probe"));
    const SetReading::Result result = Read({clips.Path("clip.avi"), clips.Path("25.mkv")}, missing);
    EXPECT_TRUE(result.readerMissing);
    EXPECT_TRUE(result.files.isEmpty());
}

TEST_F(SetReadingTest, ANewSetReplacesOneBeingReadAndACancelledSetTellsNothing)
{
    QSignalSpy finished(&reading, &SetReading::finished);
    reading.read({clips.Path("clip.avi"), clips.Path("25.mkv")}, true);
    reading.read({clips.Path("clip.webm")}, true);
    ASSERT_TRUE(finished.wait(20000));
    QTest::qWait(500);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(Names(finished.first().first().value<SetReading::Result>().files),
              QStringList{"clip.webm"});

    finished.clear();
    reading.read({clips.Path("clip.avi")}, true);
    reading.cancel();
    EXPECT_FALSE(reading.isReading());
    QTest::qWait(1500);
    EXPECT_EQ(finished.count(), 0);
}

}  // namespace
