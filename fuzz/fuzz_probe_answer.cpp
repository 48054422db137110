// Fuzzes the reader of the file reader's answer, which comes from another process and so is
// untrusted, and the words the status line makes of whatever it accepts. The same input, read as
// the facts a demuxer could state, checks the other side: whatever the reader's printer makes of
// them is an answer the calculator accepts, with every value it printed kept exactly.

#include "FuzzCheck.h"

#include "core/videofile/ProbeAnswer.h"
#include "core/videofile/ProbeAnswerForm.h"
#include "core/videofile/VideoFileLength.h"
#include "core/videofile/VideoFileText.h"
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
        case 0: return INT64_MIN;
        case 1: return INT64_MAX;
        case 2: return kMostNumber;
        case 3: return kMostNumber + 1;
        case 4: return input.ConsumeIntegralInRange<std::int64_t>(-2, 1100);
        default: return input.ConsumeIntegral<std::int64_t>();
    }
}

ReaderRational anyRate(FuzzedDataProvider& input)
{
    return {anyNumber(input), anyNumber(input)};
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
        facts.audio.push_back(audio);
    }
    if (videoAt >= 0)
        facts.video = ReaderVideo{anyNumber(input), anyRate(input), anyRate(input),
                                  anyNumber(input),   anyNumber(input), anyNumber(input),
                                  anyRate(input)};
    facts.subtitles = anyNumber(input);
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
    return pixels > 0 && pixels <= probeanswer::kMostPictureSide
               ? std::optional<int>(int(pixels))
               : std::nullopt;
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
        FUZZ_CHECK(got.codec.toStdString() ==
                   (probeanswer::isCodecName(had.codec) ? had.codec : std::string()));
        FUZZ_CHECK(got.channels == (had.channels > 0 && had.channels <= probeanswer::kMostChannels
                                        ? std::optional<int>(int(had.channels))
                                        : std::nullopt));
        FUZZ_CHECK(got.bitrate == stated(had.bitrate));
        FUZZ_CHECK(got.duration == stated(had.duration));
    }
    FUZZ_CHECK(read.subtitles ==
               std::clamp<std::int64_t>(facts.subtitles, 0, probeanswer::kMostSubtitles));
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
    FUZZ_CHECK(facts.sizeBytes >= 0 && facts.subtitles >= 0);
    FUZZ_CHECK(facts.audio.size() <= 256);
    for (const AudioStreamFacts& audio : facts.audio)
        FUZZ_CHECK(!audio.channels || (*audio.channels >= 0 && *audio.channels <= 255));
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
