// A set of files read by several file readers at a time: the real reader over clips made with
// ffmpeg, and readers of the test's own that hang, crash or take their time; as many readers at
// a time as the memory free holds.
#include "support/MemoryHungryFile.h"

#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/types.h>
#include <csignal>

namespace {

using namespace std::chrono_literals;

// Clips of known lengths, made once for the whole program.
class Clips {
  public:
    static const Clips& Get()
    {
        static const Clips clips;
        return clips;
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }

  private:
    Clips()
    {
        Make("a.mkv", "2");
        Make("b.mp4", "1.5");
        Make("c.mkv", "3");
        Make("d.mp4", "0.4");
        Make("e.mkv", "1");
    }

    void Make(const char* name, const char* seconds)
    {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i",
                      QStringLiteral("testsrc=size=32x32:rate=25:duration=%1").arg(seconds), "-c:v",
                      "libx264", "-preset", "ultrafast", m_dir.filePath(name)});
        ffmpeg.waitForFinished(60000);
        EXPECT_EQ(ffmpeg.exitCode(), 0)
            << name << ": " << ffmpeg.readAllStandardError().constData();
    }

    QTemporaryDir m_dir;
};

constexpr qint64 kMiB = qint64{1} << 20;
constexpr qint64 kGiB = qint64{1} << 30;

// A set probe on a machine with memory enough for all its readers, whatever this one has free.
class SetProbe : public VideoFileSetProbe {
  public:
    explicit SetProbe(QString reader, int readers = defaultReaderCount())
        : VideoFileSetProbe(std::move(reader), readers)
    {
        setMemorySource([] { return std::optional<qint64>(64 * kGiB); });
    }
};

// Everything one set reported.
struct SetReport {
    QList<std::pair<int, int>> progress;
    QList<QList<VideoFileSetProbe::FileResult>> finished;
};

class SetProbeTest : public testing::Test {
  protected:
    // Follows everything `probe` reports from now on into `report`.
    void Follow(VideoFileSetProbe& probe, SetReport& report)
    {
        QObject::connect(&probe, &VideoFileSetProbe::progressed, &probe,
                         [&report](int done, int total) {
                             report.progress.append({done, total});
                         });
        QObject::connect(&probe, &VideoFileSetProbe::finished, &probe,
                         [&report](const QList<VideoFileSetProbe::FileResult>& results) {
                             report.finished.append(results);
                         });
    }

    // A reader of the test's own: `script` runs first, then the real reader for what is left.
    // It notes its process id in the file "pids" and its start and end in "log".
    QString Reader(const QByteArray& script)
    {
        QString path = m_folder.filePath("vantor-velt-probe");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ncd '" + QFile::encodeName(m_folder.path()) + "'\necho $$ >> pids\n" +
                   script + "\nexec '" VELT_PROBE "' \"$@\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // The case of a reader's script for the file of these name bytes (the reader's last
    // argument is its name in hexadecimal).
    static QByteArray ForFile(const QByteArray& name, const QByteArray& then)
    {
        return "case \"$*\" in *' '" + name.toHex() + ") " + then + ";; esac";
    }

    QList<pid_t> ReaderPids() const
    {
        QFile file(m_folder.filePath("pids"));
        QList<pid_t> pids;
        if (!file.open(QIODevice::ReadOnly)) return pids;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty()) pids.append(pid_t(line.toInt()));
        }
        return pids;
    }

    void WaitForReaders(int count) const
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ReaderPids().size() >= count; }, 10000));
    }

    // Every reader the test's own script started ends and is reaped. A stopped reader is killed
    // at once and reaped from the event loop when it has ended: nothing waits for it.
    static void ExpectEnded(const QList<pid_t>& pids)
    {
        for (const pid_t pid : pids) {
            EXPECT_TRUE(QTest::qWaitFor([pid] { return ::kill(pid, 0) != 0; }, 10000))
                << "reader " << pid;
        }
    }

    void ExpectNoReaderLeft() const { ExpectEnded(ReaderPids()); }

    static bool WaitForFinish(const SetReport& report, int timeout = 20000)
    {
        return QTest::qWaitFor([&] { return !report.finished.isEmpty(); }, timeout);
    }

    const Clips& clips = Clips::Get();
    QTemporaryDir m_folder;
};

qint64 LengthSeconds(const VideoFileProbe::Result& result)
{
    EXPECT_FALSE(result.failure.has_value());
    EXPECT_EQ(result.answer.kind, ProbeAnswer::Kind::Facts);
    return lengthOf(result.answer.facts).seconds();
}

TEST_F(SetProbeTest, ReadsEveryFileInTheOrderGivenWithProgressAfterEach)
{
    QTemporaryDir other;
    const QByteArray missing = QFile::encodeName(other.filePath("gone.mkv"));
    const QList<QByteArray> files{clips.Path("a.mkv"), clips.Path("b.mp4"), missing,
                                  clips.Path("c.mkv"), clips.Path("d.mp4"), clips.Path("e.mkv"),
                                  clips.Path("a.mkv")};
    SetProbe probe(QStringLiteral(VELT_PROBE), 3);
    SetReport report;
    Follow(probe, report);
    probe.read(files);
    EXPECT_TRUE(probe.isReading());
    EXPECT_TRUE(report.progress.isEmpty()) << "reports come from the event loop";
    ASSERT_TRUE(WaitForFinish(report));
    EXPECT_FALSE(probe.isReading());

    ASSERT_EQ(report.finished.size(), 1);
    const QList<VideoFileSetProbe::FileResult>& results = report.finished.first();
    ASSERT_EQ(results.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) EXPECT_EQ(results[i].name, files[i]);
    // The lengths the clips were made with, each rounded up.
    const QList<qint64> seconds{2, 2, 0, 3, 1, 1, 2};
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i] == missing) continue;
        EXPECT_EQ(LengthSeconds(results[i].result), seconds[i]) << files[i].constData();
    }
    // A file gone by the time it is read: the reader tells so, the others read all the same.
    EXPECT_FALSE(results[2].result.failure.has_value());
    EXPECT_EQ(results[2].result.answer.refusal, ProbeAnswer::Refusal::Missing);

    const QList<std::pair<int, int>> expected{{1, 7}, {2, 7}, {3, 7}, {4, 7},
                                              {5, 7}, {6, 7}, {7, 7}};
    EXPECT_EQ(report.progress, expected);
}

TEST_F(SetProbeTest, ReadsNoMoreFilesAtATimeThanItHasReaders)
{
    const QString reader = Reader("echo start >> log; sleep 0.2; echo end >> log");
    SetProbe probe(reader, 3);
    SetReport report;
    Follow(probe, report);
    probe.read(QList<QByteArray>(8, clips.Path("e.mkv")));
    ASSERT_TRUE(WaitForFinish(report));

    QFile log(m_folder.filePath("log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    int running = 0;
    int most = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        running += line == "start" ? 1 : line == "end" ? -1 : 0;
        most = std::max(most, running);
    }
    EXPECT_EQ(most, 3);
    ASSERT_EQ(report.finished.size(), 1);
    for (const VideoFileSetProbe::FileResult& file : report.finished.first())
        EXPECT_EQ(LengthSeconds(file.result), 1);
}

TEST_F(SetProbeTest, AReaderThatHangsOrCrashesCostsOnlyItsFile)
{
    const QByteArray hangs = clips.Path("b.mp4");
    const QByteArray crashes = clips.Path("d.mp4");
    const QString reader =
        Reader(ForFile(hangs, "exec sleep 60") + "\n" + ForFile(crashes, "kill -SEGV $$"));
    SetProbe probe(reader, 2);
    constexpr auto kLimit = 200ms;
    probe.setTimeLimit(kLimit);
    // The limits pass when the test moves this clock, not while a busy machine reads the others.
    auto now = ReaderDeadline::Clock::now();
    probe.setClock([&now] { return now; });
    SetReport report;
    Follow(probe, report);
    const QList<QByteArray> files{clips.Path("a.mkv"), hangs,
                                  clips.Path("c.mkv"), crashes,
                                  clips.Path("e.mkv"), clips.Path("a.mkv")};
    probe.read(files);
    // The other reader goes on meanwhile: every other file is read while the hanging one waits
    // for its limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.progress.size() == files.size() - 1; }, 60000))
        << report.progress.size();
    EXPECT_TRUE(report.finished.isEmpty());
    now += kLimit;
    ASSERT_TRUE(WaitForFinish(report));

    ASSERT_EQ(report.finished.size(), 1);
    const QList<VideoFileSetProbe::FileResult>& results = report.finished.first();
    EXPECT_EQ(results[1].result.failure, ReaderFailure::TimedOut);
    EXPECT_EQ(results[3].result.failure, ReaderFailure::Crashed);
    for (const int i : {0, 2, 4, 5}) EXPECT_GT(LengthSeconds(results[i].result), 0) << i;
    ExpectNoReaderLeft();
}

TEST_F(SetProbeTest, CancelStopsEveryReaderAndReportsNothingMore)
{
    SetProbe probe(Reader("exec sleep 60"), 3);
    SetReport report;
    Follow(probe, report);
    probe.read(QList<QByteArray>(5, clips.Path("a.mkv")));
    WaitForReaders(3);
    probe.cancel();
    EXPECT_FALSE(probe.isReading());
    ExpectNoReaderLeft();
    QTest::qWait(200);
    EXPECT_TRUE(report.progress.isEmpty());
    EXPECT_TRUE(report.finished.isEmpty());
    EXPECT_EQ(ReaderPids().size(), 3) << "no file was started after the cancel";
}

TEST_F(SetProbeTest, ANewSetReplacesTheOneBeingRead)
{
    const QByteArray slow = clips.Path("c.mkv");
    SetProbe probe(Reader(ForFile(slow, "exec sleep 60")), 2);
    SetReport report;
    Follow(probe, report);
    probe.read({slow, slow, clips.Path("a.mkv")});
    WaitForReaders(2);
    const QList<pid_t> first = ReaderPids();
    const QList<QByteArray> second{clips.Path("e.mkv"), clips.Path("b.mp4")};
    probe.read(second);
    ExpectEnded(first);
    ASSERT_TRUE(WaitForFinish(report));
    QTest::qWait(100);

    ASSERT_EQ(report.finished.size(), 1);
    ASSERT_EQ(report.finished.first().size(), 2);
    EXPECT_EQ(report.finished.first()[0].name, second[0]);
    EXPECT_EQ(LengthSeconds(report.finished.first()[1].result), 2);
    EXPECT_EQ(report.progress, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

TEST_F(SetProbeTest, ASetStartedFromAReportReplacesItsOwnSet)
{
    SetProbe probe(QStringLiteral(VELT_PROBE), 2);
    SetReport report;
    Follow(probe, report);
    const QList<QByteArray> second{clips.Path("c.mkv")};
    bool replaced = false;
    QObject::connect(&probe, &VideoFileSetProbe::progressed, &probe, [&](int done, int) {
        if (done == 1 && !replaced) {
            replaced = true;
            probe.read(second);
        }
    });
    probe.read({clips.Path("a.mkv"), clips.Path("b.mp4"), clips.Path("e.mkv")});
    ASSERT_TRUE(WaitForFinish(report));
    QTest::qWait(100);
    ASSERT_EQ(report.finished.size(), 1);
    ASSERT_EQ(report.finished.first().size(), 1);
    EXPECT_EQ(LengthSeconds(report.finished.first()[0].result), 3);
    EXPECT_EQ(report.progress.last(), std::make_pair(1, 1));
}

TEST_F(SetProbeTest, DestroyedWhileReadingLeavesNoReaderRunning)
{
    auto probe = std::make_unique<SetProbe>(Reader("exec sleep 60"), 4);
    probe->read(QList<QByteArray>(6, clips.Path("a.mkv")));
    WaitForReaders(4);
    probe.reset();
    ExpectNoReaderLeft();
}

TEST_F(SetProbeTest, AMissingReaderFailsEveryFileOfTheSet)
{
    SetProbe probe(QStringLiteral("/nonexistent/vantor-velt-probe"), 2);
    SetReport report;
    Follow(probe, report);
    probe.read(QList<QByteArray>(5, clips.Path("a.mkv")));
    ASSERT_TRUE(WaitForFinish(report));
    ASSERT_EQ(report.finished.size(), 1);
    ASSERT_EQ(report.finished.first().size(), 5);
    for (const VideoFileSetProbe::FileResult& file : report.finished.first())
        EXPECT_EQ(file.result.failure, ReaderFailure::Missing);
    EXPECT_EQ(report.progress.size(), 5);
}

TEST_F(SetProbeTest, AnEmptySetFinishesFromTheEventLoop)
{
    SetProbe probe(QStringLiteral(VELT_PROBE));
    SetReport report;
    Follow(probe, report);
    probe.read({});
    EXPECT_TRUE(report.finished.isEmpty());
    ASSERT_TRUE(WaitForFinish(report, 2000));
    EXPECT_TRUE(report.finished.first().isEmpty());
    EXPECT_TRUE(report.progress.isEmpty());
    EXPECT_FALSE(probe.isReading());
}

// Each set asks for the memory free once, as its reading starts: a set read with 2 GiB free
// runs two readers of 512 MiB each (the rest is left to the desktop), however many it could run.
TEST_F(SetProbeTest, WithLittleMemoryFewerReadersRunEachWithItsShare)
{
    const QString reader =
        Reader("echo \"$*\" >> arguments; echo start >> log; sleep 0.2; echo end >> log");
    VideoFileSetProbe probe(reader, 8);
    QList<qint64> free{32 * kGiB, 2 * kGiB};
    int asked = 0;
    probe.setMemorySource([&] { return std::optional<qint64>(free[asked++]); });
    SetReport report;
    Follow(probe, report);
    const QList<QByteArray> files(6, clips.Path("e.mkv"));
    probe.read(files);
    ASSERT_TRUE(WaitForFinish(report));
    EXPECT_EQ(probe.budget(), (ReaderBudget{8, 1024 * kMiB}));
    probe.read(files);
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.finished.size() == 2; }, 20000));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(probe.budget(), (ReaderBudget{2, 512 * kMiB}));

    QFile arguments(m_folder.filePath("arguments"));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = arguments.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 12);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(i < 6 ? "--memory 1024 --hex " : "--memory 512 --hex "))
            << lines[i].constData();
    }
    QFile log(m_folder.filePath("log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> events = log.readAll().split('\n');
    // The first set's readers have all ended (six starts and six ends) before the second's start.
    constexpr qsizetype kSecond = 12;
    const qsizetype second = events.indexOf("start", kSecond);
    ASSERT_EQ(second, kSecond);
    int running = 0;
    int most = 0;
    for (qsizetype i = second; i < events.size(); ++i) {
        running += events[i] == "start" ? 1 : events[i] == "end" ? -1 : 0;
        most = std::max(most, running);
    }
    EXPECT_EQ(most, 2);
    for (const VideoFileSetProbe::FileResult& file : report.finished.last())
        EXPECT_EQ(LengthSeconds(file.result), 1);
}

// A file that takes a reader to 640 MiB is read where the reader has its whole 1 GiB, and is
// told as needing too much memory, as it would be beyond 1 GiB, where memory is short.
TEST_F(SetProbeTest, AFileBeyondTheReadersShareIsToldAsNeedingTooMuchMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's readers have no memory limit";
#endif
    const QString hungry = m_folder.filePath("hungry.mp4");
    ASSERT_TRUE(writeMemoryHungryMp4(hungry, 14'000'000));
    for (const qint64 free : {32 * kGiB, 2 * kGiB}) {
        SCOPED_TRACE(free / kMiB);
        VideoFileSetProbe probe(QStringLiteral(VELT_PROBE), 2);
        probe.setMemorySource([free] { return std::optional<qint64>(free); });
        SetReport report;
        Follow(probe, report);
        probe.read({QFile::encodeName(hungry), clips.Path("a.mkv")});
        ASSERT_TRUE(WaitForFinish(report));
        const QList<VideoFileSetProbe::FileResult>& results = report.finished.first();
        ASSERT_EQ(results.size(), 2);
        const VideoFileProbe::Result& result = results[0].result;
        EXPECT_FALSE(result.failure);
        if (free > 2 * kGiB) {
            EXPECT_EQ(result.answer.kind, ProbeAnswer::Kind::Facts);
        } else {
            EXPECT_EQ(result.answer.kind, ProbeAnswer::Kind::Refused);
            EXPECT_EQ(result.answer.refusal, ProbeAnswer::Refusal::MemoryLimit);
        }
        EXPECT_EQ(LengthSeconds(results[1].result), 2);
    }
}

TEST(VideoFileSetProbeReaders, TheCoresAtMostEight)
{
    const int readers = VideoFileSetProbe::defaultReaderCount();
    EXPECT_GE(readers, 1);
    EXPECT_LE(readers, 8);
    EXPECT_EQ(readers, std::min(QThread::idealThreadCount(), 8));
}

}  // namespace
