#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/intake/VideoFileLength.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFull =
    "vantor-velt-probe 4\n"
    "size 730958123\n"
    "bitrate 2166012\n"
    "container 2700043000\n"
    "video 2699960000 24000/1001 24000/1001 64735 720 480 8/9 moving\n"
    "audio aac 2 128000 2700043000 48000 1024 43200688 126564 stated\n"
    "audio ac3 6 - - 48000 1536 - - -\n"
    "subtitle hdmv_pgs_subtitle 5120000 3120 counted\n"
    "end\n";

// The same file as readers of the versions before told it: without saying whether the video is
// a still picture; without the streams' bytes too.
const std::string kVersion3 =
    "vantor-velt-probe 3\n"
    "size 730958123\n"
    "bitrate 2166012\n"
    "container 2700043000\n"
    "video 2699960000 24000/1001 24000/1001 64735 720 480 8/9\n"
    "audio aac 2 128000 2700043000 48000 1024 43200688 126564 stated\n"
    "audio ac3 6 - - 48000 1536 - - -\n"
    "subtitle hdmv_pgs_subtitle 5120000 3120 counted\n"
    "end\n";
const std::string kVersion2 =
    "vantor-velt-probe 2\n"
    "size 730958123\n"
    "bitrate 2166012\n"
    "container 2700043000\n"
    "video 2699960000 24000/1001 24000/1001 64735 720 480 8/9\n"
    "audio aac 2 128000 2700043000\n"
    "audio ac3 6 - -\n"
    "subtitles 1\n"
    "end\n";

AudioStreamFacts AudioOf(const char* codec, int channels, std::optional<qint64> duration)
{
    AudioStreamFacts audio;
    audio.codec = QString::fromLatin1(codec);
    audio.channels = channels;
    audio.duration = duration;
    return audio;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

ProbeAnswer Parse(const std::string& text)
{
    return parseProbeAnswer(QByteArrayView(text.data(), qsizetype(text.size())));
}

TEST(ProbeAnswer, ReadsEveryFactOfAFullAnswer)
{
    const ProbeAnswer answer = Parse(kFull);
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    const VideoFileFacts& facts = answer.facts;
    EXPECT_EQ(facts.sizeBytes, 730958123);
    EXPECT_EQ(facts.bitrate, 2166012);
    EXPECT_EQ(facts.containerDuration, 2700043000);
    ASSERT_TRUE(facts.video);
    EXPECT_EQ(facts.video->duration, 2699960000);
    EXPECT_EQ(facts.video->averageRate, (FrameRate{24000, 1001}));
    EXPECT_EQ(facts.video->frames, 64735);
    EXPECT_FALSE(facts.video->isVariableRate());
    EXPECT_EQ(facts.video->width, 720);
    EXPECT_EQ(facts.video->height, 480);
    EXPECT_EQ(facts.video->sampleAspect, (Ratio{8, 9}));
    EXPECT_FALSE(facts.video->still);
    ASSERT_EQ(facts.audio.size(), 2);
    EXPECT_EQ(facts.audio[0].codec, QStringLiteral("aac"));
    EXPECT_EQ(facts.audio[0].channels, 2);
    EXPECT_EQ(facts.audio[0].bitrate, 128000);
    EXPECT_EQ(facts.audio[0].sampleRate, 48000);
    EXPECT_EQ(facts.audio[0].frameSamples, 1024);
    ASSERT_TRUE(facts.audio[0].bytes);
    EXPECT_EQ(facts.audio[0].bytes->bytes, 43200688);
    EXPECT_EQ(facts.audio[0].bytes->packets, 126564);
    EXPECT_EQ(facts.audio[0].bytes->source, StreamBytesSource::Stated);
    EXPECT_EQ(facts.audio[1].channels, 6);
    EXPECT_FALSE(facts.audio[1].bitrate);
    EXPECT_FALSE(facts.audio[1].duration);
    EXPECT_EQ(facts.audio[1].frameSamples, 1536);
    EXPECT_FALSE(facts.audio[1].bytes);
    ASSERT_EQ(facts.subtitleStreams.size(), 1);
    EXPECT_EQ(facts.subtitleStreams[0].codec, QStringLiteral("hdmv_pgs_subtitle"));
    ASSERT_TRUE(facts.subtitleStreams[0].bytes);
    EXPECT_EQ(facts.subtitleStreams[0].bytes->bytes, 5120000);
    EXPECT_EQ(facts.subtitleStreams[0].bytes->source, StreamBytesSource::Counted);
}

TEST(ProbeAnswer, TellsAStillPictureFromMovingFrames)
{
    const ProbeAnswer still = Parse(Replaced(kFull, "8/9 moving", "8/9 still"));
    ASSERT_EQ(still.kind, ProbeAnswer::Kind::Facts);
    ASSERT_TRUE(still.facts.video);
    EXPECT_TRUE(still.facts.video->still);
    EXPECT_EQ(still.facts.video->width, 720);
}

TEST(ProbeAnswer, ReadsTheVersionBeforeWithoutTheStillPicture)
{
    const ProbeAnswer answer = Parse(kVersion3);
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    ASSERT_TRUE(answer.facts.video);
    EXPECT_FALSE(answer.facts.video->still);
    EXPECT_EQ(answer.facts.video->sampleAspect, (Ratio{8, 9}));
    EXPECT_EQ(answer.facts.audio.size(), 2);
    EXPECT_EQ(answer.facts.subtitleStreams.size(), 1);
    EXPECT_EQ(lengthOf(answer.facts).duration, lengthOf(Parse(kFull).facts).duration);
}

TEST(ProbeAnswer, ReadsTheVersionBeforeWithoutTheStreamsBytes)
{
    const ProbeAnswer answer = Parse(kVersion2);
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    const VideoFileFacts& facts = answer.facts;
    EXPECT_EQ(facts.sizeBytes, 730958123);
    ASSERT_TRUE(facts.video);
    EXPECT_EQ(facts.video->frames, 64735);
    ASSERT_EQ(facts.audio.size(), 2);
    EXPECT_EQ(facts.audio[0].bitrate, 128000);
    EXPECT_EQ(facts.audio[0].duration, 2700043000);
    EXPECT_FALSE(facts.audio[0].sampleRate);
    EXPECT_FALSE(facts.audio[0].bytes);
    ASSERT_EQ(facts.subtitleStreams.size(), 1);
    EXPECT_TRUE(facts.subtitleStreams[0].codec.isEmpty());
    EXPECT_FALSE(facts.subtitleStreams[0].bytes);
    EXPECT_EQ(lengthOf(facts).duration, lengthOf(Parse(kFull).facts).duration);
}

TEST(ProbeAnswer, EachSourceOfAStreamsBytesIsRead)
{
    for (const auto& [word, source] :
         {std::pair{"stated", StreamBytesSource::Stated},
          std::pair{"constant-bitrate", StreamBytesSource::ConstantBitrate},
          std::pair{"counted", StreamBytesSource::Counted}}) {
        const ProbeAnswer answer =
            Parse(std::string("vantor-velt-probe 3\nsize 9\nbitrate -\ncontainer -\n"
                              "audio mp2 2 192000 - 48000 1152 4000 - ") +
                  word + "\nend\n");
        ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts) << word;
        ASSERT_TRUE(answer.facts.audio[0].bytes);
        EXPECT_EQ(answer.facts.audio[0].bytes->source, source);
        EXPECT_FALSE(answer.facts.audio[0].bytes->packets);
    }
}

TEST(ProbeAnswer, TakesTheVideoLineWhereverTheFilePutsIt)
{
    // Broadcast recordings and many remuxes carry their audio first.
    const std::string audioFirst =
        "vantor-velt-probe 3\nsize 730958123\nbitrate 2166012\ncontainer 2700043000\n"
        "subtitle subrip 900 9 stated\n"
        "audio aac 2 128000 2700043000 48000 1024 - - -\n"
        "video 2699960000 24000/1001 24000/1001 64735 720 480 8/9\n"
        "audio ac3 6 - - - - - - -\nend\n";
    const ProbeAnswer answer = Parse(audioFirst);
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    ASSERT_TRUE(answer.facts.video);
    EXPECT_EQ(answer.facts.video->duration, 2699960000);
    ASSERT_EQ(answer.facts.audio.size(), 2);
    EXPECT_EQ(answer.facts.audio[0].codec, QStringLiteral("aac"));
    EXPECT_EQ(answer.facts.audio[1].codec, QStringLiteral("ac3"));
    EXPECT_EQ(answer.facts.subtitleStreams.size(), 1);
    EXPECT_EQ(lengthOf(answer.facts).seconds(), lengthOf(Parse(kFull).facts).seconds());
}

TEST(ProbeAnswer, AnAudioStreamMayLeaveItsCodecAndChannelsUnknown)
{
    const ProbeAnswer answer = Parse(
        "vantor-velt-probe 3\nsize 9\nbitrate -\ncontainer -\naudio - - - 5000000 - - - - -\n"
        "end\n");
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    ASSERT_EQ(answer.facts.audio.size(), 1);
    EXPECT_TRUE(answer.facts.audio[0].codec.isEmpty());
    EXPECT_FALSE(answer.facts.audio[0].channels);
    EXPECT_EQ(answer.facts.audio[0].duration, 5000000);
}

TEST(ProbeAnswer, ReadsAFileWithoutVideoOrUnknownNumbers)
{
    const ProbeAnswer answer = Parse("vantor-velt-probe 3\nsize 0\nbitrate -\ncontainer -\nend\n");
    ASSERT_EQ(answer.kind, ProbeAnswer::Kind::Facts);
    EXPECT_FALSE(answer.facts.video);
    EXPECT_FALSE(answer.facts.bitrate);
    EXPECT_FALSE(answer.facts.containerDuration);
    EXPECT_TRUE(answer.facts.audio.isEmpty());
}

struct RefusalCase {
    const char* kind;
    ProbeAnswer::Refusal refusal;
};

class ProbeRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProbeRefusal, NamesWhyTheFileWasNotRead)
{
    const ProbeAnswer answer =
        Parse(std::string("vantor-velt-probe 3\nerror ") + GetParam().kind + "\n");
    EXPECT_EQ(answer.kind, ProbeAnswer::Kind::Refused);
    EXPECT_EQ(answer.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProbeRefusal,
    testing::Values(RefusalCase{"missing", ProbeAnswer::Refusal::Missing},
                    RefusalCase{"unreadable", ProbeAnswer::Refusal::Unreadable},
                    RefusalCase{"folder", ProbeAnswer::Refusal::Folder},
                    RefusalCase{"not-regular", ProbeAnswer::Refusal::NotRegular},
                    RefusalCase{"empty", ProbeAnswer::Refusal::Empty},
                    RefusalCase{"not-media", ProbeAnswer::Refusal::NotMedia},
                    RefusalCase{"no-streams", ProbeAnswer::Refusal::NoStreams},
                    RefusalCase{"memory-limit", ProbeAnswer::Refusal::MemoryLimit}));

// Each is a full answer with one thing wrong.
class ProbeGarbage : public testing::TestWithParam<std::string> {};

TEST_P(ProbeGarbage, IsNoAnswer)
{
    const ProbeAnswer answer = Parse(GetParam());
    EXPECT_EQ(answer.kind, ProbeAnswer::Kind::Garbage);
    EXPECT_EQ(answer.facts.sizeBytes, 0);
    EXPECT_TRUE(answer.facts.audio.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, ProbeGarbage,
    testing::Values(
        std::string(), "vantor-velt-probe 4\n", Replaced(kFull, "probe 4", "probe 1"),
        Replaced(kFull, "probe 4", "probe 5"),
        kFull.substr(0, kFull.size() - 1),                              // no final line feed
        kFull.substr(0, kFull.size() - 4),                              // cut short
        kFull + "end\n",                                                // something after the end
        Replaced(kFull, "size 730958123", "size -1"),                   // a sign
        Replaced(kFull, "size 730958123", "size 7309581230000000000"),  // beyond 64 bits
        Replaced(kFull, "size 730958123", "size  730958123"),           // two spaces
        Replaced(kFull, "size 730958123", "size 0x10"),
        Replaced(kFull, "bitrate 2166012\n", ""),              // a line missing
        Replaced(kFull, "24000/1001 24000", "24000/0 24000"),  // a zero denominator
        Replaced(kFull, "24000/1001 24000", "24000 24000"), Replaced(kFull, "aac 2", "AAC 2"),
        Replaced(kFull, "aac 2",
                 "a\xff"
                 "c 2"),
        Replaced(kFull, "aac 2", "aac 999"), Replaced(kFull, "\n", "\r\n"),
        Replaced(kFull, "video", "video 1 2 3 4 5"),
        Replaced(kFull, " 720 480 8/9", ""),  // the first version's video line
        Replaced(kFull, "720 480", "0 480"), Replaced(kFull, "720 480", "720 65536"),
        Replaced(kFull, "8/9", "8/0"), Replaced(kFull, "8/9", "8:9"),
        Replaced(kFull, "end\n", "video - - - - - - - still\nend\n"),  // a second video
        // Version 4's picture word.
        Replaced(kFull, " moving", ""), Replaced(kFull, " moving", " -"),
        Replaced(kFull, " moving", " Still"), Replaced(kFull, " moving", " moving still"),
        Replaced(kVersion3, "8/9", "8/9 moving"),  // version 3 told no picture
        Replaced(kFull, "aac 2", "aac 256"), Replaced(kFull, "aac 2", "- -2"),
        // Version 3's stream bytes.
        Replaced(kFull, " 48000 1024 43200688 126564 stated", ""),  // version 2's audio line
        Replaced(kFull, "126564 stated", "126564 guessed"),
        Replaced(kFull, "126564 stated", "126564 -"),    // bytes without their source
        Replaced(kFull, "43200688 126564", "- 126564"),  // packets without bytes
        Replaced(kFull, "43200688 126564", "0 126564"),
        Replaced(kFull, "126564 stated", "0 stated"), Replaced(kFull, "48000 1024", "0 1024"),
        Replaced(kFull, "48000 1024", "10000001 1024"),
        Replaced(kFull, "48000 1024", "48000 1048577"),
        Replaced(kFull, "5120000 3120 counted", "5120000 3120"),
        Replaced(kFull, "subtitle hdmv", "subtitle HDMV"),
        Replaced(kVersion3, "end\n", "subtitles 1\nend\n"),  // version 2's count in version 3
        Replaced(kFull, "end\n", "audio aac 2 - - - - - - -\nsize 1\nend\n"),
        // Version 2's own.
        Replaced(kVersion2, "subtitles 1", "subtitles"),
        Replaced(kVersion2, "subtitles 1", "subtitles 10001"),
        Replaced(kVersion2, "subtitles 1\n", ""),
        Replaced(kVersion2, "audio ac3 6 - -", "audio ac3 6 - - 48000 1536 - - -"),
        Replaced(kVersion2, "subtitles 1\n", "subtitle srt - - -\nsubtitles 1\n"),
        "vantor-velt-probe 3\nerror on-fire\n", "vantor-velt-probe 3\nerror missing\nend\n",
        std::string("vantor-velt-probe 3\0size 1\n", 27)));

TEST(ProbeAnswer, TooManyAudioStreamsAreNotBelieved)
{
    std::string text = "vantor-velt-probe 3\nsize 1\nbitrate -\ncontainer -\n";
    for (int i = 0; i < 300; ++i) text += "audio aac 2 - - - - - - -\n";
    text += "end\n";
    EXPECT_EQ(Parse(text).kind, ProbeAnswer::Kind::Garbage);
}

TEST(ProbeAnswer, TooManySubtitleStreamsAreNotBelieved)
{
    std::string text = "vantor-velt-probe 3\nsize 1\nbitrate -\ncontainer -\n";
    for (int i = 0; i < 1024; ++i) text += "subtitle subrip - - -\n";
    EXPECT_EQ(Parse(text + "end\n").facts.subtitleStreams.size(), 1024);
    EXPECT_EQ(Parse(text + "subtitle subrip - - -\nend\n").kind, ProbeAnswer::Kind::Garbage);
}

// --- Which duration is the length.

VideoFileFacts WithVideo(std::optional<qint64> video, std::optional<qint64> container)
{
    VideoFileFacts facts;
    facts.video = VideoStreamFacts{video, {}, {}, {}, {}, {}, {}};
    facts.containerDuration = container;
    return facts;
}

TEST(VideoFileLength, IsTheVideoStreamsEvenWhereTheContainerRunsLonger)
{
    // A subtitle that runs on makes the container longer than the video.
    const VideoFileLength length = lengthOf(WithVideo(10'000'000, 95'000'000));
    EXPECT_EQ(length.source, VideoFileLength::Source::Video);
    EXPECT_EQ(length.seconds(), 10);
}

TEST(VideoFileLength, FallsBackOnTheContainerOnlyWhereTheStreamStatesNone)
{
    const VideoFileLength length = lengthOf(WithVideo(std::nullopt, 61'500'000));
    EXPECT_EQ(length.source, VideoFileLength::Source::Container);
    EXPECT_EQ(length.seconds(), 62);
    EXPECT_EQ(lengthOf(WithVideo(std::nullopt, std::nullopt)).missing,
              VideoFileLength::Missing::UnknownDuration);
}

TEST(VideoFileLength, RoundsUpToWholeSeconds)
{
    EXPECT_EQ(lengthOf(WithVideo(1, {})).seconds(), 1);
    EXPECT_EQ(lengthOf(WithVideo(2'000'000, {})).seconds(), 2);
    EXPECT_EQ(lengthOf(WithVideo(2'000'001, {})).seconds(), 3);
    EXPECT_EQ(lengthOf(WithVideo(2699'960'000, {})).seconds(), 2700);
    EXPECT_EQ(lengthOf(WithVideo(0, {})).missing, VideoFileLength::Missing::ZeroDuration);
    EXPECT_FALSE(lengthOf(WithVideo(0, {})).isKnown());
}

TEST(VideoFileLength, WithoutVideoIsTheLongestAudioStream)
{
    VideoFileFacts facts;
    facts.containerDuration = 99'000'000;
    facts.audio = {AudioOf("aac", 2, 30'000'000), AudioOf("mp3", 2, 45'200'000),
                   AudioOf("opus", 1, {})};
    const VideoFileLength length = lengthOf(facts);
    EXPECT_EQ(length.source, VideoFileLength::Source::Audio);
    EXPECT_EQ(length.seconds(), 46);
}

// A damaged file or a hand-edited tag can claim centuries; no video lasts beyond 1,000 hours.
TEST(VideoFileLength, NoLengthBeyondAnyRealVideo)
{
    constexpr qint64 kHour = 3600'000'000;
    EXPECT_EQ(lengthOf(WithVideo(1000 * kHour, {})).seconds(), 3'600'000);
    const VideoFileLength claimed = lengthOf(WithVideo(1000 * kHour + 1, 10'000'000));
    EXPECT_FALSE(claimed.isKnown());
    EXPECT_EQ(claimed.missing, VideoFileLength::Missing::BeyondAnyVideo);
    EXPECT_EQ(claimed.duration, 1000 * kHour + 1);
    EXPECT_EQ(lengthOf(WithVideo({}, 5'983'080 * kHour)).missing,
              VideoFileLength::Missing::BeyondAnyVideo);
    VideoFileFacts audio;
    audio.audio = {AudioOf("aac", 2, 30'000'000), AudioOf("mp3", 2, 2000 * kHour)};
    EXPECT_EQ(lengthOf(audio).missing, VideoFileLength::Missing::BeyondAnyVideo);
}

// A cover stored as a video track of one frame, beside 3.023 s of audio: the audio's length as
// the container states it, however short the picture's own.
TEST(VideoFileLength, AStillPictureBesideLongerAudioIsNotTheLength)
{
    VideoFileFacts cover = WithVideo(40'000, 3'023'000);
    cover.video->still = true;
    cover.audio = {AudioOf("aac", 1, 3'023'000)};
    EXPECT_EQ(lengthOf(cover).source, VideoFileLength::Source::Container);
    EXPECT_EQ(lengthOf(cover).seconds(), 4);

    // Without the container's, the longest audio stream's.
    cover.containerDuration.reset();
    cover.audio << AudioOf("ac3", 6, 3'500'000);
    EXPECT_EQ(lengthOf(cover).source, VideoFileLength::Source::Audio);
    EXPECT_EQ(lengthOf(cover).duration, 3'500'000);

    // Moving frames as short are the length, as before.
    cover.video->still = false;
    EXPECT_EQ(lengthOf(cover).source, VideoFileLength::Source::Video);
    EXPECT_EQ(lengthOf(cover).duration, 40'000);
}

TEST(VideoFileLength, AStillPictureAloneIsItsOwnLength)
{
    VideoFileFacts picture = WithVideo(40'000, 40'000);
    picture.video->still = true;
    EXPECT_EQ(lengthOf(picture).source, VideoFileLength::Source::Video);
    EXPECT_EQ(lengthOf(picture).seconds(), 1);
    picture.video->duration.reset();
    picture.containerDuration = 2'000'000;
    EXPECT_EQ(lengthOf(picture).source, VideoFileLength::Source::Container);
    // Beside audio beyond any real file: no length, as for the audio alone.
    picture.containerDuration.reset();
    picture.audio = {AudioOf("aac", 2, 2000LL * 3600'000'000)};
    EXPECT_EQ(lengthOf(picture).missing, VideoFileLength::Missing::BeyondAnyVideo);
}

TEST(VideoFileLength, NoStreamGivesNoLength)
{
    VideoFileFacts facts;
    facts.containerDuration = 5'000'000;
    facts.subtitleStreams = {SubtitleStreamFacts{}};
    EXPECT_EQ(lengthOf(facts).missing, VideoFileLength::Missing::NoStreams);
}

}  // namespace
