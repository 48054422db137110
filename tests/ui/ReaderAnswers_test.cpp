// Every answer the real file reader prints is one the calculator accepts: over every clip the
// tests make and every damaged file of the reader's corpus (fuzz/corpus/vantor-velt-probe/, made
// by fuzz/mutate_video_files.py), as the calculator runs it, its headers read and its streams'
// bytes counted.
#include "VideoClips.h"
#include "support/MemoryHungryFile.h"

#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/reader/VideoFileProbe.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

namespace {

// More than the calculator waits: a reader that takes longer is a fault here.
constexpr int kMostMilliseconds = 20000;

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    int status = -1;
    QByteArray output;
};

Outcome RunReader(const QString& path, QStringList options = {})
{
    QProcess reader;
    reader.setProgram(QStringLiteral(VELT_PROBE));
    reader.setArguments(options << QStringLiteral("--hex")
                                << QString::fromLatin1(QFile::encodeName(path).toHex()));
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QIODevice::ReadOnly);
    Outcome outcome;
    outcome.finished = reader.waitForFinished(kMostMilliseconds);
    if (!outcome.finished) reader.kill();
    outcome.exit = reader.exitStatus();
    outcome.status = reader.exitCode();
    outcome.output = reader.readAllStandardOutput();
    return outcome;
}

// The answer of the reader, checked as the calculator checks it; the answer itself for more.
ProbeAnswer ExpectAccepted(const QString& path)
{
    const Outcome outcome = RunReader(path);
    const std::string name = QFileInfo(path).fileName().toStdString();
    EXPECT_TRUE(outcome.finished) << name << ": the reader hung";
    EXPECT_EQ(outcome.exit, QProcess::NormalExit) << name << ": the reader crashed";
    ProbeAnswer answer = parseProbeAnswer(outcome.output);
    if (outcome.status == 0) {
        EXPECT_EQ(answer.kind, ProbeAnswer::Kind::Facts) << name << ":\n" << outcome.output.data();
    } else {
        EXPECT_EQ(outcome.status, 2) << name;
        EXPECT_EQ(answer.kind, ProbeAnswer::Kind::Refused) << name << ":\n"
                                                           << outcome.output.data();
    }
    return answer;
}

TEST(ReaderAnswers, EveryClipOfTheTestsIsAnAnswerTheCalculatorTakes)
{
    const Clips& clips = Clips::Get();
    ASSERT_GE(clips.Names().size(), 15);
    for (const QString& name : clips.Names())
        ExpectAccepted(clips.Folder() + QLatin1Char('/') + name);
}

TEST(ReaderAnswers, EveryDamagedFileIsAnAnswerTheCalculatorTakes)
{
    const QDir corpus(QStringLiteral(VELT_READER_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 24) << corpus.path().toStdString();
    int read = 0;
    for (const QString& file : files) {
        const ProbeAnswer answer = ExpectAccepted(corpus.filePath(file));
        if (answer.kind == ProbeAnswer::Kind::Facts) ++read;
    }
    // Most damage leaves a file readable: a reader that refused them all would pass the above.
    EXPECT_GT(read, files.size() / 2);
}

// Counting reads every packet of a damaged file too: it ends, within the calculator's limits,
// in an answer or a refusal, never in nonsense or a crash.
TEST(ReaderAnswers, EveryDamagedFileCountedIsAnAnswerTheCalculatorTakes)
{
    const QDir corpus(QStringLiteral(VELT_READER_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 24);
    VideoFileProbe probe(QStringLiteral(VELT_PROBE));
    int counted = 0;
    for (const QString& file : files) {
        QSignalSpy finished(&probe, &VideoFileProbe::finished);
        probe.read(QFile::encodeName(corpus.filePath(file)),
                   VideoFileProbe::Reading::CountStreamBytes);
        ASSERT_TRUE(finished.wait(kMostMilliseconds)) << file.toStdString();
        const auto result = finished.first().first().value<VideoFileProbe::Result>();
        EXPECT_FALSE(result.failure) << file.toStdString();
        for (const AudioStreamFacts& audio : result.answer.facts.audio) {
            if (audio.bytes && audio.bytes->source == StreamBytesSource::Counted) ++counted;
        }
    }
    // Most damage leaves a stream countable.
    EXPECT_GT(counted, 0);
}

// What ffprobe makes of a file: its duration in microseconds, or nothing where it reads none.
std::optional<qint64> FfprobeDuration(const QString& path)
{
    QProcess ffprobe;
    ffprobe.setStandardInputFile(QProcess::nullDevice());
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=duration"), QStringLiteral("-of"),
                   QStringLiteral("csv=p=0"), path});
    EXPECT_TRUE(ffprobe.waitForFinished(kMostMilliseconds));
    bool ok = false;
    const double seconds = ffprobe.readAllStandardOutput().trimmed().toDouble(&ok);
    if (ffprobe.exitCode() != 0 || !ok) return std::nullopt;
    return qRound64(seconds * 1e6);
}

// Raw AC-3 and MP3 damaged so that only their ending says what they are (VideoClips.h): read as
// ffprobe reads them, and, without the ending, refused as ffprobe cannot read them.
TEST(ReaderAnswers, DamagedRawAudioIsReadByItsEndingAsFfprobeReadsIt)
{
    const Clips& clips = Clips::Get();
    for (const char* codec : {"ac3", "mp3"}) {
        SCOPED_TRACE(codec);
        const QString named = clips.Folder() + QStringLiteral("/damaged.") + QLatin1String(codec);
        const QString bare = clips.Folder() + QStringLiteral("/damaged-") + QLatin1String(codec);
        const std::optional<qint64> duration = FfprobeDuration(named);
        ASSERT_TRUE(duration) << "ffprobe reads no damaged." << codec;
        ASSERT_FALSE(FfprobeDuration(bare))
            << "ffprobe reads damaged-" << codec << ": the damage leaves the format plain to see";

        const ProbeAnswer answer = ExpectAccepted(named);
        ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
        ASSERT_EQ(answer.facts.audio.size(), 1);
        EXPECT_EQ(answer.facts.audio.first().codec, QLatin1String(codec));
        EXPECT_EQ(answer.facts.containerDuration, duration);
        EXPECT_EQ(ExpectAccepted(bare).refusal, ProbeAnswer::Refusal::NotMedia);
    }
}

// Files whose answer is known: the clean ones and those the cases are named after.
struct CorpusCase {
    const char* prefix;
    std::function<void(const ProbeAnswer&)> check;
};

class CorpusFile : public testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusFile, GivesWhatItsCaseIsAbout)
{
    const QDir corpus(QStringLiteral(VELT_READER_CORPUS));
    const QStringList files =
        corpus.entryList({QString::fromUtf8(GetParam().prefix) + QLatin1Char('*')}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << GetParam().prefix;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        GetParam().check(ExpectAccepted(corpus.filePath(file)));
    }
}

void HasVideoAndAudio(const ProbeAnswer& answer)
{
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    ASSERT_TRUE(answer.facts.video);
    ASSERT_FALSE(answer.facts.audio.isEmpty());
    EXPECT_TRUE(answer.facts.audio.first().channels);
    EXPECT_TRUE(answer.facts.audio.first().bitrate);
}

// AddressSanitizer reserves more than the limit for itself: its builds have none.
constexpr bool kReaderHasMemoryLimit =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

// The memory the calculator gives a reader is the most it takes: a file that needs 640 MiB is
// read within the 1 GiB a reader has unless told less, and refused within 512 MiB.
TEST(ReaderMemory, TheLimitGivenIsTheLimitKept)
{
    QTemporaryDir folder;
    const QString hungry = folder.filePath(QStringLiteral("hungry.mp4"));
    ASSERT_TRUE(writeMemoryHungryMp4(hungry, 14'000'000));
    for (const QStringList& options :
         {QStringList{}, QStringList{"--memory", "1024"}, QStringList{"--memory", "512"},
          QStringList{"--count", "--memory", "512"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const Outcome outcome = RunReader(hungry, options);
        ASSERT_TRUE(outcome.finished);
        // A count tells its progress before the answer, once the headers are read.
        QByteArray output = outcome.output;
        while (output.startsWith("progress ") && output.contains('\n'))
            output.remove(0, output.indexOf('\n') + 1);
        const ProbeAnswer answer = parseProbeAnswer(output);
        if (!kReaderHasMemoryLimit || !options.contains(QStringLiteral("512"))) {
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
        } else {
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(answer.refusal, ProbeAnswer::Refusal::MemoryLimit);
        }
    }
}

// A limit the reader cannot read or would not keep is a wrong call, not a limit to guess at: it
// reads nothing.
TEST(ReaderMemory, ALimitOutOfBoundsIsAWrongCall)
{
    const Clips& clips = Clips::Get();
    const QString clip = clips.Folder() + QLatin1Char('/') + clips.Names().first();
    for (const char* limit : {"2048", "100", "1G", "--hex"}) {
        SCOPED_TRACE(limit);
        const Outcome outcome = RunReader(clip, {"--memory", QString::fromLatin1(limit)});
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exit, QProcess::NormalExit);
        EXPECT_EQ(outcome.status, 64);
        EXPECT_TRUE(outcome.output.isEmpty());
    }
}

std::vector<CorpusCase> corpusCases()
{
    std::vector<CorpusCase> cases{
        {"clean-audio-first", HasVideoAndAudio},
        {"clean-late-audio", HasVideoAndAudio},
        {"channels-",
         [](const ProbeAnswer& answer) {
             for (const AudioStreamFacts& audio : answer.facts.audio)
                 EXPECT_TRUE(!audio.channels || *audio.channels <= 255);
         }},
        {"stale-tag-",
         [](const ProbeAnswer& answer) {
             ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
             ASSERT_TRUE(answer.facts.video && answer.facts.containerDuration);
             // A tag beyond the segment's end is no stream's length.
             if (answer.facts.video->duration) {
                 EXPECT_LE(*answer.facts.video->duration,
                           *answer.facts.containerDuration + 101'000);
             }
         }},
    };
    if (kReaderHasMemoryLimit) {
        cases.push_back({"memory-limit-", [](const ProbeAnswer& answer) {
                             EXPECT_EQ(answer.refusal, ProbeAnswer::Refusal::MemoryLimit);
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CorpusFile, testing::ValuesIn(corpusCases()), [](const auto& info) {
    std::string name = info.param.prefix;
    std::erase(name, '-');
    return name;
});

}  // namespace
