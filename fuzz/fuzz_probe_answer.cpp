// Fuzzes the reader of the file reader's answer, which comes from another process and so is
// untrusted, and the words the status line makes of whatever it accepts. The same input, read as
// the facts a demuxer could state, checks the other side: whatever the reader's printer makes of
// them is an answer the calculator accepts, with every value it printed kept exactly; and every
// stream of an accepted answer is planned with bytes above 0.

#include "FuzzCheck.h"

#include "core/videofile/intake/StreamBytesPlan.h"
#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/reader/ProbeAnswerForm.h"
#include "core/videofile/words/VideoFileText.h"
#include "probe/AnswerPrinter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArrayView>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using probeanswer::kMostNumber;

// Extremes come far more often than at random: they are where a printer goes wrong.
std::int64_t anyNumber(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return INT64_MIN;
        case 1:
            return INT64_MAX;
        case 2:
            return kMostNumber;
        case 3:
            return kMostNumber + 1;
        case 4:
            return input.ConsumeIntegralInRange<std::int64_t>(-2, 1100);
        default:
            return input.ConsumeIntegral<std::int64_t>();
    }
}

ReaderRational anyRate(FuzzedDataProvider& input)
{
    return {anyNumber(input), anyNumber(input)};
}

ReaderBytes anyBytes(FuzzedDataProvider& input)
{
    ReaderBytes bytes;
    bytes.bytes = anyNumber(input);
    bytes.packets = anyNumber(input);
    bytes.source = static_cast<ReaderBytesSource>(input.ConsumeIntegralInRange(0, 3));
    return bytes;
}

ReaderFacts anyFacts(FuzzedDataProvider& input)
{
    ReaderFacts facts;
    facts.sizeBytes = anyNumber(input);
    facts.bitrate = anyNumber(input);
    facts.containerDuration = anyNumber(input);
    const int videoAt = input.ConsumeIntegralInRange(-1, 3);
    const int audioStreams = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 300)
                                                 : input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < audioStreams && input.remaining_bytes() > 0; ++i) {
        ReaderAudio audio;
        audio.codec = input.ConsumeRandomLengthString(40);
        audio.channels = anyNumber(input);
        audio.bitrate = anyNumber(input);
        audio.duration = anyNumber(input);
        audio.sampleRate = anyNumber(input);
        audio.frameSamples = anyNumber(input);
        audio.bytes = anyBytes(input);
        facts.audio.push_back(audio);
    }
    if (videoAt >= 0)
        facts.video =
            ReaderVideo{anyNumber(input), anyRate(input),   anyRate(input), anyNumber(input),
                        anyNumber(input), anyNumber(input), anyRate(input), input.ConsumeBool()};
    const int subtitleStreams = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 1100)
                                                    : input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < subtitleStreams && input.remaining_bytes() > 0; ++i)
        facts.subtitles.push_back({input.ConsumeRandomLengthString(40), anyBytes(input)});
    return facts;
}

// What the parser must give for a value the reader had: itself where an answer can state it.
std::optional<qint64> stated(std::int64_t value)
{
    return value > 0 && value <= kMostNumber ? std::optional<qint64>(value) : std::nullopt;
}

FrameRate statedRate(const ReaderRational& rate)
{
    if (!stated(rate.numerator) || !stated(rate.denominator)) return {};
    return {rate.numerator, rate.denominator};
}

std::optional<int> statedSide(std::int64_t pixels)
{
    return pixels > 0 && pixels <= probeanswer::kMostPictureSide ? std::optional<int>(int(pixels))
                                                                 : std::nullopt;
}

std::optional<int> statedBounded(std::int64_t value, std::int64_t most)
{
    return value > 0 && value <= most ? std::optional<int>(int(value)) : std::nullopt;
}

std::string statedCodec(const std::string& codec)
{
    return probeanswer::isCodecName(codec) ? codec : std::string();
}

// The bytes as the parser must give them: none where the printer could not state them, else
// each value as it was and the packets where they are believable.
void checkBytes(const ReaderBytes& had, const std::optional<StreamBytes>& got)
{
    const bool statable =
        had.source != ReaderBytesSource::Unknown && had.bytes > 0 && had.bytes <= kMostNumber;
    FUZZ_CHECK(got.has_value() == statable);
    if (!got) return;
    FUZZ_CHECK(got->bytes == had.bytes);
    FUZZ_CHECK(got->packets == stated(had.packets));
    FUZZ_CHECK(int(got->source) == int(had.source) - 1);
}

void checkPrinterAgreesWithParser(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const ReaderFacts facts = anyFacts(input);
    const PrintedAnswer printed = factsAnswer(facts);
    const ProbeAnswer answer =
        parseProbeAnswer(QByteArrayView(printed.text.data(), qsizetype(printed.text.size())));
    if (facts.sizeBytes < 0 || facts.sizeBytes > kMostNumber) {
        FUZZ_CHECK(printed.exitStatus == kExitRefused);
        FUZZ_CHECK(answer.kind == ProbeAnswer::Kind::Refused);
        return;
    }
    FUZZ_CHECK(printed.exitStatus == 0);
    FUZZ_CHECK(answer.kind == ProbeAnswer::Kind::Facts);
    const VideoFileFacts& read = answer.facts;
    FUZZ_CHECK(read.sizeBytes == facts.sizeBytes);
    FUZZ_CHECK(read.bitrate == stated(facts.bitrate));
    FUZZ_CHECK(read.containerDuration == stated(facts.containerDuration));
    FUZZ_CHECK(read.video.has_value() == facts.video.has_value());
    if (facts.video) {
        FUZZ_CHECK(read.video->duration == stated(facts.video->duration));
        FUZZ_CHECK(read.video->averageRate == statedRate(facts.video->averageRate));
        FUZZ_CHECK(read.video->nominalRate == statedRate(facts.video->nominalRate));
        FUZZ_CHECK(read.video->frames == stated(facts.video->frames));
        FUZZ_CHECK(read.video->width == statedSide(facts.video->width));
        FUZZ_CHECK(read.video->height == statedSide(facts.video->height));
        FUZZ_CHECK(read.video->sampleAspect == statedRate(facts.video->sampleAspect));
    }
    FUZZ_CHECK(std::size_t(read.audio.size()) ==
               std::min<std::size_t>(facts.audio.size(), probeanswer::kMostAudioStreams));
    for (qsizetype i = 0; i < read.audio.size(); ++i) {
        const ReaderAudio& had = facts.audio[std::size_t(i)];
        const AudioStreamFacts& got = read.audio[i];
        FUZZ_CHECK(got.codec.toStdString() == statedCodec(had.codec));
        FUZZ_CHECK(got.channels == (had.channels > 0 && had.channels <= probeanswer::kMostChannels
                                        ? std::optional<int>(int(had.channels))
                                        : std::nullopt));
        FUZZ_CHECK(got.bitrate == stated(had.bitrate));
        FUZZ_CHECK(got.duration == stated(had.duration));
        FUZZ_CHECK(got.sampleRate == statedBounded(had.sampleRate, probeanswer::kMostSampleRate));
        FUZZ_CHECK(got.frameSamples ==
                   statedBounded(had.frameSamples, probeanswer::kMostFrameSamples));
        checkBytes(had.bytes, got.bytes);
    }
    FUZZ_CHECK(std::size_t(read.subtitleStreams.size()) ==
               std::min<std::size_t>(facts.subtitles.size(), probeanswer::kMostSubtitleStreams));
    for (qsizetype i = 0; i < read.subtitleStreams.size(); ++i) {
        const ReaderSubtitle& had = facts.subtitles[std::size_t(i)];
        FUZZ_CHECK(read.subtitleStreams[i].codec.toStdString() == statedCodec(had.codec));
        checkBytes(had.bytes, read.subtitleStreams[i].bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkPrinterAgreesWithParser(data, size);

    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const ProbeAnswer answer = parseProbeAnswer(input);
    switch (answer.kind) {
        case ProbeAnswer::Kind::Garbage:
            FUZZ_CHECK(answer.refusal == ProbeAnswer::Refusal::None);
            return 0;
        case ProbeAnswer::Kind::Refused:
            FUZZ_CHECK(answer.refusal != ProbeAnswer::Refusal::None);
            FUZZ_CHECK(!refusalText(QStringLiteral("f"), answer.refusal).isEmpty());
            return 0;
        case ProbeAnswer::Kind::Facts:
            break;
    }
    const VideoFileFacts& facts = answer.facts;
    FUZZ_CHECK(facts.sizeBytes >= 0);
    FUZZ_CHECK(facts.audio.size() <= 256);
    FUZZ_CHECK(facts.subtitleStreams.size() <= probeanswer::kMostSubtitles);
    for (const AudioStreamFacts& audio : facts.audio) {
        FUZZ_CHECK(!audio.channels || (*audio.channels >= 0 && *audio.channels <= 255));
        FUZZ_CHECK(!audio.bytes || audio.bytes->bytes > 0);
        // Whatever the answer says, a stream is planned with some bytes.
        FUZZ_CHECK(plannedBytes(audio, facts).bytes > 0);
    }
    for (const SubtitleStreamFacts& subtitle : facts.subtitleStreams)
        FUZZ_CHECK(plannedBytes(subtitle, facts).bytes > 0);
    const VideoFileLength length = lengthOf(facts);
    FUZZ_CHECK(length.isKnown() == (length.missing == VideoFileLength::Missing::Nothing));
    if (length.isKnown())
        FUZZ_CHECK(length.duration > 0 && length.seconds() >= 1 &&
                   length.duration <= VideoFileLength::kLongestBelievable);

    LengthTaken taken;
    taken.longestRaisedTo = 7200;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German)}) {
        const VideoFileReport report =
            readReport(QStringLiteral("f.mkv"), facts, 703, taken, locale);
        FUZZ_CHECK(report.text.startsWith(QStringLiteral("f.mkv — ")));
        FUZZ_CHECK(!report.toolTip.isEmpty());
    }
    return 0;
}
