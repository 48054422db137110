// The file reader's parts that need no libav: the answer it prints for whatever a demuxer states,
// its --hex and --memory arguments, and Matroska's duration and statistics tags.
#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/reader/ProbeAnswerForm.h"
#include "probe/AnswerPrinter.h"
#include "probe/DurationTag.h"
#include "probe/HexArgument.h"
#include "probe/MemoryArgument.h"
#include "probe/NameHint.h"
#include "probe/StatisticsTags.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using probeanswer::kMostNumber;

ReaderFacts Clip()
{
    ReaderFacts facts;
    facts.sizeBytes = 1'000'000;
    facts.bitrate = 800'000;
    facts.containerDuration = 10'000'000;
    facts.video = ReaderVideo{9'960'000, {25, 1}, {25, 1}, 249, 1920, 1080, {1, 1}};
    facts.audio = {
        {"aac", 2, 128'000, 10'000'000, 48'000, 1024, {160'000, 469, ReaderBytesSource::Stated}}};
    facts.subtitles = {{"subrip", {900, 12, ReaderBytesSource::Counted}}};
    return facts;
}

ProbeAnswer Parsed(const PrintedAnswer& printed)
{
    return parseProbeAnswer(QByteArrayView(printed.text.data(), qsizetype(printed.text.size())));
}

TEST(AnswerPrinter, PrintsAPlainFileAsTheCalculatorReadsIt)
{
    const PrintedAnswer printed = factsAnswer(Clip());
    EXPECT_EQ(printed.exitStatus, 0);
    EXPECT_EQ(printed.text,
              "vantor-velt-probe 4\nsize 1000000\nbitrate 800000\n"
              "container 10000000\nvideo 9960000 25/1 25/1 249 1920 1080 1/1 moving\n"
              "audio aac 2 128000 10000000 48000 1024 160000 469 stated\n"
              "subtitle subrip 900 12 counted\nend\n");
    const ProbeAnswer answer = Parsed(printed);
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    EXPECT_EQ(lengthOf(answer.facts).seconds(), 10);
    ASSERT_TRUE(answer.facts.audio[0].bytes);
    EXPECT_EQ(answer.facts.audio[0].bytes->bytes, 160'000);
    EXPECT_EQ(answer.facts.audio[0].bytes->packets, 469);
    EXPECT_EQ(answer.facts.audio[0].bytes->source, StreamBytesSource::Stated);
    ASSERT_EQ(answer.facts.subtitleStreams.size(), 1);
    EXPECT_EQ(answer.facts.subtitleStreams[0].bytes->source, StreamBytesSource::Counted);
}

TEST(AnswerPrinter, EverySourceOfBytesIsPrintedAndReadBack)
{
    for (const auto& [source, read] :
         {std::pair{ReaderBytesSource::Stated, StreamBytesSource::Stated},
          std::pair{ReaderBytesSource::ConstantBitrate, StreamBytesSource::ConstantBitrate},
          std::pair{ReaderBytesSource::Counted, StreamBytesSource::Counted}}) {
        ReaderFacts facts = Clip();
        facts.audio[0].bytes.source = source;
        facts.subtitles[0].bytes.source = source;
        const ProbeAnswer answer = Parsed(factsAnswer(facts));
        ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
        EXPECT_EQ(answer.facts.audio[0].bytes->source, read);
        EXPECT_EQ(answer.facts.subtitleStreams[0].bytes->source, read);
    }
}

// One value a damaged file can make a demuxer state, and the line the printer makes of it: the
// value unknown, the rest of the line as it was.
struct UntrustedCase {
    const char* name;
    std::function<void(ReaderFacts&)> damage;
    const char* line;
};

class UntrustedValue : public testing::TestWithParam<UntrustedCase> {};

TEST_P(UntrustedValue, BecomesUnknownAndTheAnswerStillParses)
{
    ReaderFacts facts = Clip();
    GetParam().damage(facts);
    const PrintedAnswer printed = factsAnswer(facts);
    EXPECT_EQ(printed.exitStatus, 0);
    EXPECT_NE(printed.text.find(std::string("\n") + GetParam().line + "\n"), std::string::npos)
        << printed.text;
    EXPECT_EQ(Parsed(printed).kind, ProbeAnswer::Kind::Facts) << printed.text;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, UntrustedValue,
    testing::Values(
        UntrustedCase{"OverflowedRescale", [](ReaderFacts& f) { f.video->duration = INT64_MIN; },
                      "video - 25/1 25/1 249 1920 1080 1/1 moving"},
        UntrustedCase{"NineteenDigits",
                      [](ReaderFacts& f) { f.video->frames = 1'000'000'000'000'000'000; },
                      "video 9960000 25/1 25/1 - 1920 1080 1/1 moving"},
        UntrustedCase{"LargestNumber",
                      [](ReaderFacts& f) { f.video->frames = 999'999'999'999'999'999; },
                      "video 9960000 25/1 25/1 999999999999999999 1920 1080 1/1 moving"},
        UntrustedCase{"NegativeRate",
                      [](ReaderFacts& f) {
                          f.video->averageRate = {-25, 1};
                      },
                      "video 9960000 - 25/1 249 1920 1080 1/1 moving"},
        UntrustedCase{"ZeroDenominator",
                      [](ReaderFacts& f) {
                          f.video->nominalRate = {25, 0};
                      },
                      "video 9960000 25/1 - 249 1920 1080 1/1 moving"},
        UntrustedCase{"WidthBeyondAnyPicture", [](ReaderFacts& f) { f.video->width = 65536; },
                      "video 9960000 25/1 25/1 249 - 1080 1/1 moving"},
        UntrustedCase{"NoHeight", [](ReaderFacts& f) { f.video->height = 0; },
                      "video 9960000 25/1 25/1 249 1920 - 1/1 moving"},
        UntrustedCase{"AspectNotStated",
                      [](ReaderFacts& f) {
                          f.video->sampleAspect = {0, 1};
                      },
                      "video 9960000 25/1 25/1 249 1920 1080 - moving"},
        UntrustedCase{"ChannelsBeyondAnyFile", [](ReaderFacts& f) { f.audio[0].channels = 1025; },
                      "audio aac - 128000 10000000 48000 1024 160000 469 stated"},
        UntrustedCase{"NoChannels", [](ReaderFacts& f) { f.audio[0].channels = 0; },
                      "audio aac - 128000 10000000 48000 1024 160000 469 stated"},
        UntrustedCase{"CodecOfOtherLetters", [](ReaderFacts& f) { f.audio[0].codec = "AAC LC"; },
                      "audio - 2 128000 10000000 48000 1024 160000 469 stated"},
        UntrustedCase{"SampleRateBeyondAnyFile",
                      [](ReaderFacts& f) { f.audio[0].sampleRate = 10'000'001; },
                      "audio aac 2 128000 10000000 - 1024 160000 469 stated"},
        UntrustedCase{"FrameBeyondAnyCodec",
                      [](ReaderFacts& f) { f.audio[0].frameSamples = INT64_MAX; },
                      "audio aac 2 128000 10000000 48000 - 160000 469 stated"},
        UntrustedCase{"BytesOverflowed", [](ReaderFacts& f) { f.audio[0].bytes.bytes = INT64_MIN; },
                      "audio aac 2 128000 10000000 48000 1024 - - -"},
        UntrustedCase{"BytesOfNineteenDigits",
                      [](ReaderFacts& f) { f.audio[0].bytes.bytes = kMostNumber + 1; },
                      "audio aac 2 128000 10000000 48000 1024 - - -"},
        UntrustedCase{"BytesOfNoSource",
                      [](ReaderFacts& f) { f.audio[0].bytes.source = ReaderBytesSource::Unknown; },
                      "audio aac 2 128000 10000000 48000 1024 - - -"},
        UntrustedCase{"PacketsNotKnown", [](ReaderFacts& f) { f.audio[0].bytes.packets = -1; },
                      "audio aac 2 128000 10000000 48000 1024 160000 - stated"},
        UntrustedCase{"SubtitleCodecOfOtherLetters",
                      [](ReaderFacts& f) { f.subtitles[0].codec = "S_TEXT/UTF8"; },
                      "subtitle - 900 12 counted"},
        UntrustedCase{"NegativeBitrate", [](ReaderFacts& f) { f.bitrate = -8; }, "bitrate -"},
        UntrustedCase{"ContainerOverflow", [](ReaderFacts& f) { f.containerDuration = INT64_MAX; },
                      "container -"},
        UntrustedCase{"SubtitleBytesZero", [](ReaderFacts& f) { f.subtitles[0].bytes.bytes = 0; },
                      "subtitle subrip - - -"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerPrinter, AudioStreamsBeyondAnyFileAreLeftOut)
{
    ReaderFacts facts = Clip();
    facts.audio.assign(300, ReaderAudio{"mp2", 2, 0, 0, 48'000, 1152, {}});
    facts.subtitles.assign(2000, ReaderSubtitle{"dvd_subtitle", {}});
    const ProbeAnswer answer = Parsed(factsAnswer(facts));
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    EXPECT_EQ(answer.facts.audio.size(), 256);
    EXPECT_EQ(answer.facts.subtitleStreams.size(), 1024);
}

TEST(AnswerPrinter, ASizeNoAnswerCanStateIsARefusal)
{
    ReaderFacts facts = Clip();
    facts.sizeBytes = INT64_MAX;
    const PrintedAnswer printed = factsAnswer(facts);
    EXPECT_EQ(printed.text, "vantor-velt-probe 4\nerror unreadable\n");
    EXPECT_EQ(printed.exitStatus, kExitRefused);
    EXPECT_EQ(Parsed(printed).refusal, ProbeAnswer::Refusal::Unreadable);
}

TEST(AnswerPrinter, TheMemoryLimitAndAnEmptyFileAreRefusalsOfTheirOwn)
{
    const PrintedAnswer printed = refusalAnswer("memory-limit");
    EXPECT_EQ(printed.exitStatus, kExitRefused);
    EXPECT_EQ(Parsed(printed).refusal, ProbeAnswer::Refusal::MemoryLimit);
    EXPECT_EQ(Parsed(refusalAnswer("empty")).refusal, ProbeAnswer::Refusal::Empty);
}

TEST(HexArgument, ReadsEveryByteOfEitherCase)
{
    EXPECT_EQ(bytesFromHex("2f746d702f612e6d6b76"), "/tmp/a.mkv");
    EXPECT_EQ(bytesFromHex("2F0aE9fF"), std::string("/\n\xe9\xff"));
}

class BadHexArgument : public testing::TestWithParam<std::string> {};

TEST_P(BadHexArgument, IsNoName)
{
    EXPECT_EQ(bytesFromHex(GetParam()), std::nullopt);
}

// sscanf's %2x took each of the first five as a byte.
INSTANTIATE_TEST_SUITE_P(Strict, BadHexArgument,
                         testing::Values("+4", "-1", " 4", "2f+4", "0x2f", "", "2", "2f7", "2g",
                                         "2f00", "2f 74",
                                         std::string("2f\0"
                                                     "74",
                                                     5)));

// libavformat is told the ending only, on a name of its own: nothing else of the real name.
struct NameHintCase {
    const char* path;
    const char* hint;
};

class NameHint : public testing::TestWithParam<NameHintCase> {};

TEST_P(NameHint, IsTheEndingAlone)
{
    EXPECT_EQ(nameHint(GetParam().path), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameHint,
    testing::Values(
        NameHintCase{"/clips/sine.ac3", "file.ac3"}, NameHintCase{"/clips/SONG.MP3", "file.MP3"},
        NameHintCase{"archive.tar.gz", "file.gz"}, NameHintCase{"C:\\clips\\film.mkv", "file.mkv"},
        NameHintCase{".ac3", "file.ac3"},
        // What libavformat would take for a protocol or a pattern stays unsaid.
        NameHintCase{"concat:a.mkv|b.mkv", "file.mkv"}, NameHintCase{"http://host/a.ts?x=1", ""},
        NameHintCase{"frame%03d.png", "file.png"}, NameHintCase{"clip.m%d", ""},
        NameHintCase{"folder.d/noending", ""}, NameHintCase{"noending", ""},
        NameHintCase{"trailing.", ""}, NameHintCase{"clip.mkv ", ""},
        NameHintCase{"clip.abcdefghi", ""}, NameHintCase{"clip.abcdefgh", "file.abcdefgh"}));

TEST(MemoryArgument, IsAWholeNumberOfMiBWithinTheReadersBounds)
{
    EXPECT_EQ(memoryFromArgument("1024"), kReaderMostMemory);
    EXPECT_EQ(memoryFromArgument("256"), kReaderLeastMemory);
    EXPECT_EQ(memoryFromArgument("548"), std::uint64_t{548} << 20);
    EXPECT_EQ(memoryFromArgument("0512"), std::uint64_t{512} << 20);
}

class BadMemoryArgument : public testing::TestWithParam<std::string> {};

TEST_P(BadMemoryArgument, IsNoLimit)
{
    EXPECT_EQ(memoryFromArgument(GetParam()), std::nullopt);
}

// Beyond the bounds, with more than four digits (which could overflow as bytes), or anything
// but digits.
INSTANTIATE_TEST_SUITE_P(Strict, BadMemoryArgument,
                         testing::Values("", "0", "255", "1025", "4096", "00256",
                                         "18446744073709551616", "-512", "+512", " 512", "512 ",
                                         "512M", "5.12", "1e3", "0x200",
                                         std::string("51\0"
                                                     "2",
                                                     4)));

struct TagCase {
    const char* tag;
    TrackTiming timing;
    std::optional<std::int64_t> length;
};

class TaggedLength : public testing::TestWithParam<TagCase> {};

TEST_P(TaggedLength, IsTheTracksWhereTheTagCanBeTrue)
{
    EXPECT_EQ(taggedLength(GetParam().tag, GetParam().timing), GetParam().length) << GetParam().tag;
}

constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kFrame = 40'000;

INSTANTIATE_TEST_SUITE_P(
    Tags, TaggedLength,
    testing::Values(
        TagCase{"00:00:10.000000000", {0, {}, 0}, 10 * kSecond},
        TagCase{"00:00:10.000000000", {0, 10 * kSecond, kFrame}, 10 * kSecond},
        TagCase{"00:00:02.040000000", {40'000, 90 * kSecond, kFrame}, 2 * kSecond},
        TagCase{"1:02:03.5", {0, {}, 0}, 3723 * kSecond + 500'000},
        TagCase{"00:00:00.0000009", {0, {}, 0}, std::nullopt},
        // A frame's rounding past the segment's end is the muxer's; more is a stale tag.
        TagCase{"00:00:10.040000000", {0, 10 * kSecond, kFrame}, 10'040'000},
        TagCase{"00:00:10.080000000", {0, 10 * kSecond, kFrame}, std::nullopt},
        TagCase{"99:00:10.000000000", {0, 10 * kSecond, kFrame}, std::nullopt},
        TagCase{"99:00:10.000000000", {0, {}, kFrame}, 356'410 * kSecond},
        TagCase{"00:00:01.000000000", {2 * kSecond, {}, 0}, std::nullopt},
        TagCase{"00:00:10", {0, {}, 0}, 10 * kSecond},
        TagCase{"+0:00:10.0", {0, {}, 0}, std::nullopt},
        TagCase{" 0:00:10.0", {0, {}, 0}, std::nullopt},
        TagCase{"0:0:10.0", {0, {}, 0}, std::nullopt},
        TagCase{"00:60:00.0", {0, {}, 0}, std::nullopt},
        TagCase{"00:00:60.0", {0, {}, 0}, std::nullopt},
        TagCase{"00:00:10.", {0, {}, 0}, std::nullopt},
        TagCase{"00:00:10.5x", {0, {}, 0}, std::nullopt},
        TagCase{"1000000:00:00.0", {0, {}, 0}, std::nullopt}));

struct StatisticsCase {
    const char* name;
    std::vector<TagEntry> tags;
    std::optional<std::int64_t> bytes;
    std::int64_t frames;
};

class StatisticsTags : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsTags, StateTheTracksBytesWhereTheyAgree)
{
    const auto statistics = trackStatistics(GetParam().tags);
    ASSERT_EQ(statistics.has_value(), GetParam().bytes.has_value());
    if (!statistics) return;
    EXPECT_EQ(statistics->bytes, *GetParam().bytes);
    EXPECT_EQ(statistics->frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, StatisticsTags,
    testing::Values(
        StatisticsCase{
            "Plain", {{"NUMBER_OF_BYTES", "86778"}, {"NUMBER_OF_FRAMES", "432"}}, 86778, 432},
        StatisticsCase{"OfALanguage",
                       {{"NUMBER_OF_FRAMES-eng", "432"}, {"NUMBER_OF_BYTES-eng", "86778"}},
                       86778,
                       432},
        StatisticsCase{"LanguagesAgreeing",
                       {{"NUMBER_OF_BYTES-eng", "86778"}, {"NUMBER_OF_BYTES-ger", "86778"}},
                       86778,
                       0},
        StatisticsCase{"LanguagesDisagreeing",
                       {{"NUMBER_OF_BYTES-eng", "86778"}, {"NUMBER_OF_BYTES-ger", "86779"}},
                       std::nullopt,
                       0},
        StatisticsCase{"NoBytes", {{"NUMBER_OF_FRAMES", "432"}}, std::nullopt, 0},
        StatisticsCase{"ZeroBytes", {{"NUMBER_OF_BYTES", "0"}}, std::nullopt, 0},
        StatisticsCase{"Signed", {{"NUMBER_OF_BYTES", "+86778"}}, std::nullopt, 0},
        StatisticsCase{
            "NineteenDigits", {{"NUMBER_OF_BYTES", "1000000000000000000"}}, std::nullopt, 0},
        StatisticsCase{"FramesNoNumber",
                       {{"NUMBER_OF_BYTES", "86778"}, {"NUMBER_OF_FRAMES", "many"}},
                       std::nullopt,
                       0},
        // Another tag of a name that begins the same is none of these.
        StatisticsCase{"OtherTag", {{"NUMBER_OF_BYTES_X", "5"}}, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsTags, FramesMustFitTheStreamsLength)
{
    constexpr std::int64_t kAacFrame = 23'220;  // 1,024 samples at 44.1 kHz
    EXPECT_TRUE(framesFitLength(432, kAacFrame, 10'023'000));
    EXPECT_TRUE(framesFitLength(440, kAacFrame, 10'023'000));  // within 2 %
    EXPECT_FALSE(framesFitLength(442, kAacFrame, 10'023'000));
    EXPECT_FALSE(framesFitLength(1296, kAacFrame, 10'023'000));  // the tag of a longer cut
    EXPECT_FALSE(framesFitLength(288, kAacFrame, 10'023'000));   // of AC-3's larger frames
    EXPECT_TRUE(framesFitLength(2, 40'000, 100'000));            // two frames' rounding
    EXPECT_FALSE(framesFitLength(INT64_MAX, kAacFrame, 10'023'000));
    EXPECT_FALSE(framesFitLength(0, kAacFrame, 10'023'000));
}

}  // namespace
