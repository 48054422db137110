// The bytes a kept stream is planned with, from what the reader knew or, failing that, an
// estimate that is never 0; and the time limit of a reader, which progress extends.
#include "core/videofile/intake/StreamBytesPlan.h"
#include "core/videofile/reader/ReaderDeadline.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// 45 minutes of video.
VideoFileFacts Episode()
{
    VideoFileFacts facts;
    facts.containerDuration = 2'700'000'000;
    facts.video = VideoStreamFacts{};
    facts.video->duration = 2'700'000'000;
    return facts;
}

AudioStreamFacts Audio(const char* codec, std::optional<int> channels)
{
    AudioStreamFacts audio;
    audio.codec = QString::fromLatin1(codec);
    audio.channels = channels;
    return audio;
}

TEST(StreamBytesPlan, TheReadersBytesAreTakenAsTheyAre)
{
    AudioStreamFacts audio = Audio("aac", 2);
    audio.bitrate = 128'000;
    audio.bytes = StreamBytes{41'234'567, 126'000, StreamBytesSource::Counted};
    const StreamBytes planned = plannedBytes(audio, Episode());
    EXPECT_EQ(planned.bytes, 41'234'567);
    EXPECT_EQ(planned.packets, 126'000);
    EXPECT_EQ(planned.source, StreamBytesSource::Counted);
}

TEST(StreamBytesPlan, WithoutThemTheStreamsBitrateOverItsLength)
{
    AudioStreamFacts audio = Audio("ac3", 6);
    audio.bitrate = 448'000;
    audio.sampleRate = 48'000;
    audio.frameSamples = 1536;
    StreamBytes planned = plannedBytes(audio, Episode());
    EXPECT_EQ(planned.source, StreamBytesSource::Estimated);
    EXPECT_EQ(planned.bytes, 151'200'000);  // 448,000 / 8 × 2,700 s
    EXPECT_EQ(planned.packets, 84'375);     // 2,700 s × 48,000 / 1,536
    // Its own length where it states one.
    audio.duration = 1'350'000'000;
    EXPECT_EQ(plannedBytes(audio, Episode()).bytes, 75'600'000);
}

struct TypicalCase {
    const char* codec;
    std::optional<int> channels;
    std::optional<int> sampleRate;
    qint64 bitrate;
};

class TypicalRate : public testing::TestWithParam<TypicalCase> {};

TEST_P(TypicalRate, IsTheCodecsAtItsChannels)
{
    AudioStreamFacts audio = Audio(GetParam().codec, GetParam().channels);
    audio.sampleRate = GetParam().sampleRate;
    EXPECT_EQ(typicalBitrate(audio), GetParam().bitrate);
    const StreamBytes planned = plannedBytes(audio, Episode());
    EXPECT_EQ(planned.source, StreamBytesSource::Estimated);
    EXPECT_EQ(planned.bytes, GetParam().bitrate / 8 * 2700);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, TypicalRate,
    testing::Values(TypicalCase{"aac", 2, 48'000, 128'000}, TypicalCase{"ac3", 6, 48'000, 576'000},
                    TypicalCase{"ac3", 8, 48'000, 640'000},  // the codec's ceiling
                    TypicalCase{"dts", 6, 48'000, 1'536'000},
                    TypicalCase{"mp3", 2, 44'100, 192'000}, TypicalCase{"opus", 1, 48'000, 64'000},
                    TypicalCase{"pcm_s16le", 2, 48'000, 1'536'000},
                    TypicalCase{"pcm_s24le", 6, {}, 6'912'000},
                    TypicalCase{"aac", {}, {}, 128'000},  // channels not stated: two
                    TypicalCase{"", 2, {}, 256'000}));    // a codec not named

TEST(StreamBytesPlan, AnEstimateIsNeverZero)
{
    VideoFileFacts noLength;
    noLength.video = VideoStreamFacts{};
    EXPECT_GT(plannedBytes(Audio("aac", 2), noLength).bytes, 0);
    EXPECT_GT(plannedBytes(SubtitleStreamFacts{}, noLength).bytes, 0);
    AudioStreamFacts zeroRate = Audio("aac", 2);
    zeroRate.bitrate = 0;
    EXPECT_GT(plannedBytes(zeroRate, Episode()).bytes, 0);
}

TEST(StreamBytesPlan, SubtitlesByTheirKind)
{
    SubtitleStreamFacts text{QStringLiteral("subrip"), std::nullopt};
    SubtitleStreamFacts pictures{QStringLiteral("hdmv_pgs_subtitle"), std::nullopt};
    const StreamBytes textBytes = plannedBytes(text, Episode());
    EXPECT_EQ(textBytes.source, StreamBytesSource::Estimated);
    EXPECT_GT(plannedBytes(pictures, Episode()).bytes, 10 * textBytes.bytes);
    pictures.bytes = StreamBytes{12'000'000, 4000, StreamBytesSource::Stated};
    EXPECT_EQ(plannedBytes(pictures, Episode()).bytes, 12'000'000);
}

// --- The reader's time limit.

const ReaderDeadline::Clock::time_point kStart{};

TEST(ReaderDeadline, WithoutProgressIsTheLimitFromTheStart)
{
    ReaderDeadline deadline(10s, 10min);
    deadline.start(kStart);
    EXPECT_FALSE(deadline.isPassed(kStart + 9999ms));
    EXPECT_TRUE(deadline.isPassed(kStart + 10s));
    EXPECT_EQ(deadline.remaining(kStart + 4s), 6s);
    EXPECT_EQ(deadline.remaining(kStart + 11s), 1ms);
}

TEST(ReaderDeadline, ProgressExtendsItUpToTheOverallBound)
{
    ReaderDeadline deadline(10s, 30s);
    deadline.start(kStart);
    deadline.progressed(kStart + 9s);
    EXPECT_FALSE(deadline.isPassed(kStart + 18s));
    deadline.progressed(kStart + 18s);
    EXPECT_EQ(deadline.remaining(kStart + 20s), 8s);
    deadline.progressed(kStart + 27s);
    EXPECT_EQ(deadline.remaining(kStart + 28s), 2s);
    EXPECT_TRUE(deadline.isPassed(kStart + 30s));
    // A progress that comes late (an event queued before) takes nothing back.
    deadline.progressed(kStart + 1s);
    EXPECT_EQ(deadline.remaining(kStart + 28s), 2s);
}

TEST(ReaderDeadline, ABoundBelowTheLimitIsTheLimit)
{
    ReaderDeadline deadline(10s, 1s);
    deadline.start(kStart);
    EXPECT_FALSE(deadline.isPassed(kStart + 5s));
    EXPECT_TRUE(deadline.isPassed(kStart + 10s));
}

}  // namespace
