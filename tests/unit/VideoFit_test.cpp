// The fitted video bitrate: never above the target, as close under it as a bit a second allows,
// growing with the target; the rate control's margin; ffmpeg's -b:v text; the encoder's audio.
#include "core/encoder/VideoFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint64 kMB = 1'000'000;

enum class Audio { None, Aac128, Ac3Six, TwoStreamsAndSubtitles };

const char* nameOf(Audio audio)
{
    switch (audio) {
        case Audio::None:
            return "no audio";
        case Audio::Aac128:
            return "AAC 128k";
        case Audio::Ac3Six:
            return "AC-3 640k";
        case Audio::TwoStreamsAndSubtitles:
            return "AC-3 448k, AAC 96k, subtitles";
    }
    return "";
}

// A stream as the file's own: `kbps` over the length, packets by the codec's frame.
MuxedStream Copied(const char* codec, int kbps, double seconds)
{
    const QString name = QString::fromLatin1(codec);
    return {qint64(kbps * 1000.0 / 8 * seconds), encoder::audioPacketsOf(name, 48000, 0, seconds),
            name};
}

FitRequest Request(qint64 target, double seconds, Audio audio)
{
    FitRequest request;
    request.targetBytes = target;
    request.seconds = seconds;
    request.framesPerSecond = 24000.0 / 1001;
    request.width = 1280;
    request.height = 720;
    switch (audio) {
        case Audio::None:
            break;
        case Audio::Aac128:
            request.audio = {Copied("aac", 128, seconds)};
            break;
        case Audio::Ac3Six:
            request.audio = {Copied("ac3", 640, seconds)};
            break;
        case Audio::TwoStreamsAndSubtitles:
            request.audio = {Copied("ac3", 448, seconds), Copied("aac", 96, seconds)};
            request.subtitles = {MuxedStream(qint64(seconds * 20), qint64(seconds / 4))};
            break;
    }
    return request;
}

struct FitCase {
    Container container;
    qint64 target;
    double seconds;
    Audio audio;
};

std::string caseName(const testing::TestParamInfo<FitCase>& info)
{
    return QStringLiteral("%1_%2kB_%3s_%4")
        .arg(QLatin1String(encoder::containerInfo(info.param.container).key))
        .arg(info.param.target / 1000)
        .arg(int(info.param.seconds))
        .arg(int(info.param.audio))
        .toStdString();
}

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, NeverAboveTheTargetAndTight)
{
    const FitCase& c = GetParam();
    const FitRequest request = Request(c.target, c.seconds, c.audio);
    const VideoFit fit = encoder::fitVideo(c.container, request);
    SCOPED_TRACE(nameOf(c.audio));
    // Where the audio alone takes the target, nothing is left: no video and no fit.
    if (fit.videoBitsPerSecond == 0)
        EXPECT_GT(fit.audioBytes + fit.subtitleBytes + fit.containerBytes, c.target);
    else
        EXPECT_LE(fit.plannedBytes, c.target);
    EXPECT_EQ(fit.plannedBytes, qint64(std::ceil(double(fit.videoBytes) * (1 + fit.margin))) +
                                    fit.audioBytes + fit.subtitleBytes + fit.containerBytes);
    EXPECT_EQ(fit.audioBytes, encoder::payloadBytes(request.audio));
    EXPECT_EQ(fit.subtitleBytes, encoder::payloadBytes(request.subtitles));
    EXPECT_EQ(fit.videoBytes, qint64(std::ceil(double(fit.videoBitsPerSecond) * c.seconds / 8)));
    EXPECT_DOUBLE_EQ(fit.margin, encoder::rateControlMargin(c.seconds, std::nullopt));
    EXPECT_EQ(fit.fits, fit.videoBitsPerSecond >= kLowestVideoBitsPerSecond);
    if (!fit.fits) return;
    // One bit a second more would not fit: the plan leaves no more than that unused.
    FitRequest tighter = request;
    tighter.targetBytes = fit.plannedBytes - 1;
    EXPECT_LT(encoder::fitVideo(c.container, tighter).videoBitsPerSecond, fit.videoBitsPerSecond);
    const double aBitASecond = c.seconds / 8 * (1 + fit.margin) + 2 * 192;
    EXPECT_LT(double(c.target - fit.plannedBytes), aBitASecond);
}

std::vector<FitCase> fitCases()
{
    std::vector<FitCase> cases;
    for (Container container :
         {Container::Matroska, Container::WebM, Container::Mp4, Container::Mov, Container::Avi,
          Container::MpegTs, Container::M2ts}) {
        for (qint64 target : {1 * kMB, 25 * kMB, 700 * kMB, 4'700 * kMB}) {
            for (double seconds : {20.0, 61.5, 600.0, 2700.0, 7200.0}) {
                for (Audio audio :
                     {Audio::None, Audio::Aac128, Audio::Ac3Six, Audio::TwoStreamsAndSubtitles})
                    cases.push_back({container, target, seconds, audio});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ContainersLengthsTargetsAudio, Fit, testing::ValuesIn(fitCases()),
                         caseName);

TEST(Fit, GrowsWithTheTarget)
{
    for (const ContainerInfo& info : encoder::containers()) {
        for (Audio audio : {Audio::None, Audio::Ac3Six}) {
            qint64 previous = -1;
            for (qint64 target = 200'000; target < 60 * kMB; target += 137'731) {
                const VideoFit fit = encoder::fitVideo(info.container, Request(target, 300, audio));
                EXPECT_GE(fit.videoBitsPerSecond, previous) << info.key << " " << target;
                previous = fit.videoBitsPerSecond;
            }
        }
    }
}

TEST(Fit, BelowTheLowestBitrateDoesNotFit)
{
    // Two hours in 5 MB: 5,000 bit/s at most.
    const VideoFit starved =
        encoder::fitVideo(Container::Matroska, Request(5 * kMB, 7200, Audio::None));
    EXPECT_FALSE(starved.fits);
    EXPECT_LT(starved.videoBitsPerSecond, kLowestVideoBitsPerSecond);
    EXPECT_LE(starved.plannedBytes, 5 * kMB);
    // The audio alone takes more than the target: nothing is left for the video.
    const VideoFit audioOnly =
        encoder::fitVideo(Container::Mp4, Request(10 * kMB, 600, Audio::Ac3Six));
    EXPECT_FALSE(audioOnly.fits);
    EXPECT_EQ(audioOnly.videoBitsPerSecond, 0);
    EXPECT_GT(audioOnly.plannedBytes, 10 * kMB);
    // No length or no target.
    EXPECT_FALSE(encoder::fitVideo(Container::Avi, Request(10 * kMB, 0, Audio::None)).fits);
    EXPECT_FALSE(encoder::fitVideo(Container::Avi, Request(0, 60, Audio::None)).fits);
}

TEST(Fit, AnUnknownFrameRateCountsTheFramesOfSixty)
{
    FitRequest known = Request(50 * kMB, 600, Audio::Aac128);
    known.framesPerSecond = 60;
    FitRequest unknown = known;
    unknown.framesPerSecond = 0;
    EXPECT_EQ(encoder::fitVideo(Container::Avi, unknown).containerBytes,
              encoder::fitVideo(Container::Avi, known).containerBytes);
}

TEST(Fit, TransportStreamsCostMoreThanMatroska)
{
    // The packetisation: MPEG-TS's video bitrate sits well under Matroska's, M2TS's under both.
    const FitRequest request = Request(700 * kMB, 2700, Audio::Ac3Six);
    const qint64 matroska = encoder::fitVideo(Container::Matroska, request).videoBitsPerSecond;
    const qint64 ts = encoder::fitVideo(Container::MpegTs, request).videoBitsPerSecond;
    const qint64 m2ts = encoder::fitVideo(Container::M2ts, request).videoBitsPerSecond;
    EXPECT_LT(ts, matroska * 0.98);
    EXPECT_LT(m2ts, ts);
}

TEST(RateControlMargin, ShrinksWithTheLengthAndCoversTheMeasuredLandings)
{
    double previous = 1;
    for (double seconds = 1; seconds < 20'000; seconds *= 1.07) {
        const double margin = encoder::rateControlMargin(seconds, std::nullopt);
        EXPECT_LE(margin, previous + 1e-12) << seconds;
        EXPECT_GT(margin, 0.001) << seconds;
        EXPECT_LE(margin, 0.15) << seconds;
        previous = margin;
    }
    // The worst two-pass landings bench/rate_control.py measured, each under its margin.
    for (auto [seconds, landed] :
         {std::pair{20.0, 0.0481}, std::pair{60.0, 0.0124}, std::pair{90.0, 0.0298},
          std::pair{150.0, 0.0057}, std::pair{240.0, 0.0091}, std::pair{600.0, 0.0021},
          std::pair{2700.0, 0.00038}})
        EXPECT_GT(encoder::rateControlMargin(seconds, 0.3), landed) << seconds;
    // Ten minutes and more keep the file within 1 % of its target.
    EXPECT_LT(encoder::rateControlMargin(600, std::nullopt), 0.005);
    EXPECT_LT(encoder::rateControlMargin(2700, std::nullopt), 0.002);
}

struct BitrateTextCase {
    qint64 bitsPerSecond;
    double margin;
    const char* text;
};

class BitrateText : public testing::TestWithParam<BitrateTextCase> {};

TEST_P(BitrateText, WholeKilobitsWhereTheyCostLessThanTheMargin)
{
    EXPECT_EQ(encoder::ffmpegBitrateText(GetParam().bitsPerSecond, GetParam().margin),
              QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BitrateText,
    testing::Values(
        // 1,000 bit/s of 2,279,456 is 0.04 %: less than a 0.2 % margin, rounded down.
        BitrateTextCase{2'279'456, 0.002, "2279k"},
        // Under a 0.01 % margin a kbit/s is too dear.
        BitrateTextCase{2'279'456, 0.0001, "2279456"},
        // 1,000 of 151,700 is 0.66 %: more than 0.2 %.
        BitrateTextCase{151'700, 0.002, "151700"}, BitrateTextCase{151'700, 0.01, "151k"},
        // Whole kilobits are written so at any margin.
        BitrateTextCase{2'000'000, 0.0, "2000k"}, BitrateTextCase{8'000, 0.0, "8k"},
        BitrateTextCase{999, 0.5, "999"}, BitrateTextCase{0, 0.01, "0"}));

TEST(EncodedAudio, CountsTheEncodersKilobitsAndItsPackets)
{
    const QList<MuxedStream> aac = encoder::encodedAudio(Container::Matroska, 2, 128, false, 600);
    ASSERT_EQ(aac.size(), 2);
    // 128,000 bit/s, not 131,072, and ffmpeg's AAC encoder's landing above it.
    EXPECT_GE(aac[0].bytes, 128'000 / 8 * 600);
    EXPECT_LT(aac[0].bytes, 128'000.0 / 8 * 600 * 1.01);
    EXPECT_EQ(aac[0].packets, 28125);
    EXPECT_EQ(aac[0].codec, "aac");
    // AVI takes MP3, WebM Opus, at their own frames and their exact bitrate.
    const QList<MuxedStream> mp3 = encoder::encodedAudio(Container::Avi, 1, 192, false, 600);
    ASSERT_EQ(mp3.size(), 1);
    EXPECT_EQ(mp3[0].bytes, 192'000 / 8 * 600);
    EXPECT_EQ(mp3[0].packets, 25000);
    EXPECT_EQ(mp3[0].codec, "mp3");
    const QList<MuxedStream> opus = encoder::encodedAudio(Container::WebM, 1, 96, false, 600);
    EXPECT_EQ(opus[0].packets, 30000);
    EXPECT_EQ(opus[0].codec, "opus");
    const QList<MuxedStream> pcm = encoder::encodedAudio(Container::Mov, 1, 1536, true, 600);
    EXPECT_EQ(pcm[0].bytes, 1'536'000 / 8 * 600);
    EXPECT_EQ(pcm[0].codec, "pcm_s16le");
    EXPECT_TRUE(encoder::encodedAudio(Container::Mp4, 0, 128, false, 600).isEmpty());
    EXPECT_TRUE(encoder::encodedAudio(Container::Mp4, 1, 0, false, 600).isEmpty());
}

}  // namespace
