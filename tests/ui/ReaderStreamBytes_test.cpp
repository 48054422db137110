// Each stream's own bytes as the real file reader tells them, against the packets ffprobe lists
// of clips made with ffmpeg; and a counting read's time limit, which its progress extends up to an
// overall bound, driven by a reader of the test's own and a clock of the test's own.
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono_literals;

constexpr int kMostWait = 60000;

// Ten seconds of a tiny picture with one audio stream, one file a container.
const QStringList kPicture{"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=10"};
const QStringList kSound{"-f", "lavfi", "-i", "sine=duration=10:frequency=440"};

struct PacketSum {
    qint64 bytes = 0;
    qint64 packets = 0;
};

class ByteClips {
  public:
    static const ByteClips& Get()
    {
        static const ByteClips clips;
        return clips;
    }

    QByteArray Path(const QString& name) const { return QFile::encodeName(m_dir.filePath(name)); }

    // The packets ffprobe lists of the file's first stream of this type ("a", "s").
    PacketSum Packets(const QString& name, const char* type) const
    {
        QProcess ffprobe;
        ffprobe.start(QStringLiteral("ffprobe"),
                      {"-v", "error", "-select_streams", QStringLiteral("%1:0").arg(type),
                       "-show_entries", "packet=size", "-of", "default=nw=1:nk=1",
                       m_dir.filePath(name)});
        EXPECT_TRUE(ffprobe.waitForFinished(kMostWait));
        PacketSum sum;
        // A packet's size a line.
        for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) {
            bool ok = false;
            const qint64 size = line.trimmed().toLongLong(&ok);
            if (!ok) continue;
            sum.bytes += size;
            ++sum.packets;
        }
        return sum;
    }

  private:
    ByteClips()
    {
        const QStringList video{"-c:v", "libx264", "-preset", "ultrafast"};
        Make("aac.mp4", kPicture + kSound + video + QStringList{"-c:a", "aac"});
        Make("aac.mkv", kPicture + kSound + video + QStringList{"-c:a", "aac"});
        Make("ac3.ts", kPicture + kSound + video + QStringList{"-c:a", "ac3"});
        Make("mp3.avi", kPicture + kSound + QStringList{"-c:v", "mpeg4", "-c:a", "libmp3lame"});
        Make("opus.webm",
             kPicture + kSound +
                 QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-c:a", "libopus"});
        QFile srt(m_dir.filePath("talk.srt"));
        EXPECT_TRUE(srt.open(QIODevice::WriteOnly));
        srt.write(
            "1\n00:00:01,000 --> 00:00:04,000\nhello\n\n2\n00:00:05,000 --> 00:00:09,000\n"
            "and goodbye\n");
        srt.close();
        Make("subtitled.mkv", kPicture + QStringList{"-i", m_dir.filePath("talk.srt")} + video +
                                  QStringList{"-c:s", "srt"});
        // Statistics tags as mkvmerge writes them, of the stream's real bytes and frames; and
        // the same tags of a stream they do not fit (a remux of another cut keeps them).
        const PacketSum aac = Packets("aac.mkv", "a");
        const QStringList copy{"-i", m_dir.filePath("aac.mkv"), "-c", "copy"};
        Make("tagged.mkv",
             copy + QStringList{"-metadata:s:a:0",
                                QStringLiteral("NUMBER_OF_BYTES-eng=%1").arg(aac.bytes),
                                "-metadata:s:a:0",
                                QStringLiteral("NUMBER_OF_FRAMES-eng=%1").arg(aac.packets)});
        Make("stale-tags.mkv",
             copy + QStringList{"-metadata:s:a:0",
                                QStringLiteral("NUMBER_OF_BYTES=%1").arg(aac.bytes * 3),
                                "-metadata:s:a:0",
                                QStringLiteral("NUMBER_OF_FRAMES=%1").arg(aac.packets * 3)});
    }

    void Make(const char* name, const QStringList& arguments)
    {
        QProcess ffmpeg;
        ffmpeg.setStandardInputFile(QProcess::nullDevice());
        ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments +
                                                   QStringList{m_dir.filePath(name)});
        ASSERT_TRUE(ffmpeg.waitForFinished(kMostWait)) << name;
        ASSERT_EQ(ffmpeg.exitCode(), 0)
            << name << ": " << ffmpeg.readAllStandardError().toStdString();
    }

    QTemporaryDir m_dir;
};

VideoFileProbe::Result ReadWith(VideoFileProbe& probe, const QByteArray& file,
                                VideoFileProbe::Reading reading)
{
    QSignalSpy finished(&probe, &VideoFileProbe::finished);
    probe.read(file, reading);
    EXPECT_TRUE(finished.wait(kMostWait));
    return finished.isEmpty() ? VideoFileProbe::Result{}
                              : finished.first().first().value<VideoFileProbe::Result>();
}

VideoFileProbe::Result Read(const QByteArray& file, VideoFileProbe::Reading reading)
{
    VideoFileProbe probe(QStringLiteral(VELT_PROBE));
    return ReadWith(probe, file, reading);
}

struct BytesCase {
    const char* file;
    std::optional<StreamBytesSource> fromHeaders;  // empty: the headers leave them unknown
    StreamBytesSource counting;
};

class AudioBytes : public testing::TestWithParam<BytesCase> {};

void ExpectWithinOnePercent(const std::optional<StreamBytes>& told, const PacketSum& real)
{
    ASSERT_TRUE(told);
    ASSERT_GT(real.bytes, 0);
    EXPECT_NEAR(double(told->bytes), double(real.bytes), double(real.bytes) * 0.01)
        << "ffprobe's packets: " << real.bytes << " bytes";
    ASSERT_TRUE(told->packets);
    EXPECT_NEAR(double(*told->packets), double(real.packets), double(real.packets) * 0.01);
}

TEST_P(AudioBytes, AreTheStreamsPacketsAndSayHowTheyWereKnown)
{
    const ByteClips& clips = ByteClips::Get();
    const PacketSum real = clips.Packets(QString::fromUtf8(GetParam().file), "a");
    for (const auto reading :
         {VideoFileProbe::Reading::Headers, VideoFileProbe::Reading::CountStreamBytes}) {
        const bool counting = reading == VideoFileProbe::Reading::CountStreamBytes;
        SCOPED_TRACE(counting ? "counting" : "headers only");
        const VideoFileProbe::Result result =
            Read(clips.Path(QString::fromUtf8(GetParam().file)), reading);
        ASSERT_FALSE(result.failure);
        ASSERT_EQ(result.answer.kind, ProbeAnswer::Kind::Facts);
        ASSERT_EQ(result.answer.facts.audio.size(), 1);
        const AudioStreamFacts& audio = result.answer.facts.audio.first();
        EXPECT_TRUE(audio.sampleRate);
        EXPECT_TRUE(audio.frameSamples);
        const auto source = counting ? std::optional(GetParam().counting) : GetParam().fromHeaders;
        if (!source) {
            EXPECT_FALSE(audio.bytes);
            continue;
        }
        ExpectWithinOnePercent(audio.bytes, real);
        EXPECT_EQ(audio.bytes->source, *source);
    }
}

using S = StreamBytesSource;

INSTANTIATE_TEST_SUITE_P(Containers, AudioBytes,
                         testing::Values(BytesCase{"aac.mp4", S::Stated, S::Stated},
                                         BytesCase{"aac.mkv", std::nullopt, S::Counted},
                                         BytesCase{"tagged.mkv", S::Stated, S::Stated},
                                         // Tags that do not fit the stream are not believed.
                                         BytesCase{"stale-tags.mkv", std::nullopt, S::Counted},
                                         BytesCase{"ac3.ts", S::ConstantBitrate,
                                                   S::ConstantBitrate},
                                         BytesCase{"mp3.avi", S::Stated, S::Stated},
                                         BytesCase{"opus.webm", std::nullopt, S::Counted}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 if (c == '.' || c == '-') c = '_';
                             }
                             return name;
                         });

TEST(SubtitleBytes, AreCountedWhereTheHeadersDoNotStateThem)
{
    const ByteClips& clips = ByteClips::Get();
    const QByteArray file = clips.Path(QStringLiteral("subtitled.mkv"));
    const VideoFileProbe::Result headers = Read(file, VideoFileProbe::Reading::Headers);
    ASSERT_EQ(headers.answer.facts.subtitleStreams.size(), 1);
    EXPECT_EQ(headers.answer.facts.subtitleStreams[0].codec, QStringLiteral("subrip"));
    EXPECT_FALSE(headers.answer.facts.subtitleStreams[0].bytes);
    const VideoFileProbe::Result counted = Read(file, VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_EQ(counted.answer.facts.subtitleStreams.size(), 1);
    const auto& bytes = counted.answer.facts.subtitleStreams[0].bytes;
    ExpectWithinOnePercent(bytes, clips.Packets(QStringLiteral("subtitled.mkv"), "s"));
    EXPECT_EQ(bytes->source, StreamBytesSource::Counted);
    EXPECT_EQ(bytes->packets, 2);
}

TEST(SetCounting, CountsEveryFileAndItsProgressRisesToTheWhole)
{
    const ByteClips& clips = ByteClips::Get();
    VideoFileSetProbe set(QStringLiteral(VELT_PROBE), 2);
    QList<int> progress;
    QObject::connect(&set, &VideoFileSetProbe::countProgressed, &set,
                     [&progress](int permille) { progress << permille; });
    QSignalSpy finished(&set, &VideoFileSetProbe::finished);
    set.read({clips.Path(QStringLiteral("aac.mkv")), clips.Path(QStringLiteral("opus.webm")),
              clips.Path(QStringLiteral("aac.mp4"))},
             VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_TRUE(finished.wait(kMostWait));
    const auto results = finished.first().first().value<QList<VideoFileSetProbe::FileResult>>();
    ASSERT_EQ(results.size(), 3);
    const std::vector<StreamBytesSource> sources{S::Counted, S::Counted, S::Stated};
    for (int i = 0; i < 3; ++i) {
        const auto& audio = results[i].result.answer.facts.audio;
        ASSERT_EQ(audio.size(), 1) << i;
        ASSERT_TRUE(audio[0].bytes) << i;
        EXPECT_EQ(audio[0].bytes->source, sources[std::size_t(i)]) << i;
    }
    ASSERT_FALSE(progress.isEmpty());
    // Within the counted files too, not only after each.
    EXPECT_GT(progress.size(), 3);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    EXPECT_EQ(progress.last(), 1000);
}

TEST(SetCounting, AFileWhoseCountFailsIsReadAgainForItsHeaders)
{
    const ByteClips& clips = ByteClips::Get();
    QTemporaryDir folder;
    const QString reader = folder.filePath("vantor-velt-probe");
    QFile file(reader);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A count that breaks down halfway through; the headers as the real reader reads them.
    file.write(
        "#!/bin/sh\ncase \"$1\" in --count) echo progress 500; kill -SEGV $$;; esac\n"
        "exec '" VELT_PROBE "' \"$@\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VideoFileSetProbe set(reader, 1);
    QSignalSpy finished(&set, &VideoFileSetProbe::finished);
    set.read({clips.Path(QStringLiteral("aac.mkv"))}, VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_TRUE(finished.wait(kMostWait));
    const auto results = finished.first().first().value<QList<VideoFileSetProbe::FileResult>>();
    ASSERT_EQ(results.size(), 1);
    const VideoFileProbe::Result& result = results.first().result;
    EXPECT_FALSE(result.failure);
    ASSERT_EQ(result.answer.facts.audio.size(), 1);
    EXPECT_EQ(result.answer.facts.audio[0].codec, QStringLiteral("aac"));
    EXPECT_FALSE(result.answer.facts.audio[0].bytes);
}

TEST(SetCounting, AFileWhoseCountFailsBeforeItsHeadersIsNotReadAgain)
{
    const ByteClips& clips = ByteClips::Get();
    QTemporaryDir folder;
    const QString reader = folder.filePath("vantor-velt-probe");
    const QString runs = folder.filePath("runs");
    QFile file(reader);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every reading breaks down before the headers are read, as a file that crashes the demuxer
    // as it opens does: a second reading for the headers would only break down again.
    file.write("#!/bin/sh\necho run >> '" + runs.toUtf8() + "'\nkill -SEGV $$\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VideoFileSetProbe set(reader, 1);
    QSignalSpy finished(&set, &VideoFileSetProbe::finished);
    set.read({clips.Path(QStringLiteral("aac.mkv"))}, VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_TRUE(finished.wait(kMostWait));
    const auto results = finished.first().first().value<QList<VideoFileSetProbe::FileResult>>();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().result.failure, ReaderFailure::Crashed);
    QFile ran(runs);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll(), QByteArray("run\n"));
}

// --- The time limit of a counting read, by a clock the test moves itself.

const QByteArray kAnswer =
    "printf 'vantor-velt-probe 3\\nsize 10\\nbitrate -\\ncontainer 10000000\\n"
    "audio aac 2 - 10000000 48000 1024 9000 469 counted\\nend\\n'\n";

class CountingLimit : public testing::Test {
  protected:
    CountingLimit()
    {
        m_probe.setClock([this] { return m_now; });
        QObject::connect(&m_probe, &VideoFileProbe::progressed, &m_probe,
                         [this](int permille) { m_progress << permille; });
        QObject::connect(&m_probe, &VideoFileProbe::finished, &m_probe,
                         [this](const VideoFileProbe::Result& result) { m_result = result; });
    }

    // A reader that prints `steps` progress lines, each once the test has made the file of its
    // number, then its answer once the test has made "answer".
    static QString Reader(const QTemporaryDir& folder, int steps)
    {
        QString path = folder.filePath("vantor-velt-probe");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ncd '" + QFile::encodeName(folder.path()) +
                   "'\ni=1\nwhile [ $i -le " + QByteArray::number(steps) +
                   " ]; do\n  echo progress $((i * 100))\n"
                   "  while [ ! -e step$i ]; do sleep 0.01; done\n  i=$((i + 1))\ndone\n"
                   "while [ ! -e answer ]; do sleep 0.01; done\n" +
                   kAnswer);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    void Make(const QString& name) const
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The reader's next progress line, or its end.
    bool WaitForProgress(qsizetype count)
    {
        return QTest::qWaitFor([&] { return m_progress.size() >= count || m_result; }, kMostWait);
    }

    bool WaitForResult()
    {
        return QTest::qWaitFor([&] { return m_result.has_value(); }, kMostWait);
    }

    QTemporaryDir m_folder;
    VideoFileProbe m_probe{Reader(m_folder, 3)};
    ReaderDeadline::Clock::time_point m_now{};
    QList<int> m_progress;
    std::optional<VideoFileProbe::Result> m_result;
};

TEST_F(CountingLimit, EachProgressGivesTheReaderTheLimitAgain)
{
    m_probe.read("clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(WaitForProgress(step));
        ASSERT_FALSE(m_result);
        // 9 s without a word, thrice: 27 s in all, beyond the 10 s limit.
        m_now += 9s;
        Make(QStringLiteral("step%1").arg(step));
    }
    Make(QStringLiteral("answer"));
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(m_result->failure);
    ASSERT_EQ(m_result->answer.kind, ProbeAnswer::Kind::Facts);
    EXPECT_EQ(m_result->answer.facts.audio[0].bytes->source, StreamBytesSource::Counted);
    EXPECT_EQ(m_progress, (QList<int>{100, 200, 300}));
}

TEST_F(CountingLimit, AReaderSilentForTheLimitIsStopped)
{
    m_probe.read("clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_TRUE(WaitForProgress(1));
    m_now += 10s;
    Make(QStringLiteral("step1"));
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(m_result->failure, ReaderFailure::TimedOut);
    EXPECT_EQ(m_progress, QList<int>{100});
}

TEST_F(CountingLimit, AReaderThatNeverProgressesIsStoppedByTheTimerAlone)
{
    // The timer wakes the check up soon; the clock says the limit has passed.
    m_probe.setTimeLimit(20ms);
    m_probe.read("clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    ASSERT_TRUE(WaitForProgress(1));
    m_now += 21ms;
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(m_result->failure, ReaderFailure::TimedOut);
}

TEST_F(CountingLimit, ProgressNeverTakesAReaderBeyondTheOverallBound)
{
    m_probe.setCountingBound(25s);
    m_probe.read("clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    for (int step = 1; step <= 3 && !m_result; ++step) {
        ASSERT_TRUE(WaitForProgress(step));
        m_now += 9s;
        Make(QStringLiteral("step%1").arg(step));
    }
    Make(QStringLiteral("answer"));
    ASSERT_TRUE(WaitForResult());
    // At 27 s, two seconds past the bound, though it made progress at 18 s.
    EXPECT_EQ(m_result->failure, ReaderFailure::TimedOut);
    EXPECT_EQ(m_progress, (QList<int>{100, 200, 300}));
}

TEST_F(CountingLimit, AReadOfHeadersOnlyGetsNoMoreTimeForProgress)
{
    m_probe.read("clip.mkv", VideoFileProbe::Reading::Headers);
    ASSERT_TRUE(WaitForResult());
    // Its answer does not start with a progress line.
    EXPECT_EQ(m_result->failure, ReaderFailure::Garbage);
    EXPECT_TRUE(m_progress.isEmpty());
}

struct ProgressCase {
    const char* name;
    const char* lines;
};

class BadProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(BadProgress, IsNoAnswer)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vantor-velt-probe");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("#!/bin/sh\nprintf '") + GetParam().lines + "'\n" + kAnswer);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VideoFileProbe probe(path);
    const VideoFileProbe::Result result =
        ReadWith(probe, "clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    EXPECT_EQ(result.failure, ReaderFailure::Garbage);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadProgress,
                         testing::Values(ProgressCase{"Repeated", "progress 5\\nprogress 5\\n"},
                                         ProgressCase{"Backwards", "progress 7\\nprogress 5\\n"},
                                         ProgressCase{"BeyondTheWhole", "progress 1001\\n"},
                                         ProgressCase{"Signed", "progress -1\\n"},
                                         ProgressCase{"NoNumber", "progress \\n"},
                                         ProgressCase{"TwoSpaces", "progress  5\\n"},
                                         ProgressCase{"AfterTheAnswerStarted",
                                                      "vantor-velt-probe 3\\nprogress 5\\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoodProgress, IsTakenAndTheAnswerAfterItRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vantor-velt-probe");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Far more progress lines than an answer may hold bytes: they are not counted as answer.
    QByteArray script =
        "#!/bin/sh\ni=0\nwhile [ $i -le 1000 ]; do echo progress $i; "
        "i=$((i + 1)); done\n";
    file.write(script + kAnswer);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VideoFileProbe probe(path);
    QList<int> progress;
    QObject::connect(&probe, &VideoFileProbe::progressed, &probe,
                     [&progress](int permille) { progress << permille; });
    const VideoFileProbe::Result result =
        ReadWith(probe, "clip.mkv", VideoFileProbe::Reading::CountStreamBytes);
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.answer.kind, ProbeAnswer::Kind::Facts);
    EXPECT_EQ(progress.size(), 1001);
}

}  // namespace
