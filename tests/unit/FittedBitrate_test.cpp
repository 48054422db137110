// The calculator's figure for the encoder, fitted to a container: the very fit the planner gives
// for the calculator's own inputs, taken as an encoder counts them.
#include "core/calculator/FittedBitrate.h"

#include "CalculatorEngineFixture.h"

#include <QLocale>

#include <ostream>

namespace {

// A state and the inputs it stands for, worked out by hand from the calculator's sections.
struct FitCase {
    const char* name;
    VeltSettings start;
    qint64 targetBytes;
    double seconds;
    int streams;
    int kbps;  // per stream, as the audio section shows it
    bool pcm;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

VeltSettings Pcm(int streams, int fileSize, int length)
{
    VeltSettings s = State(streams, 9, 15000, length, fileSize, Calculator::NoSection);
    s.audioFormat = 1;
    return s;
}

VeltSettings WithFrameRate(VeltSettings s, int fps)
{
    s.fps = fps;
    return s;
}

class FittedToTheCalculator : public CalculatorTest,
                              public ::testing::WithParamInterface<FitCase> {};

void ExpectSameFit(const VideoFit& actual, const VideoFit& expected)
{
    EXPECT_EQ(actual.videoBitsPerSecond, expected.videoBitsPerSecond);
    EXPECT_EQ(actual.margin, expected.margin);
    EXPECT_EQ(actual.audioBytes, expected.audioBytes);
    EXPECT_EQ(actual.containerBytes, expected.containerBytes);
    EXPECT_EQ(actual.plannedBytes, expected.plannedBytes);
    EXPECT_EQ(actual.fits, expected.fits);
}

TEST_P(FittedToTheCalculator, IsFitVideoOfTheCalculatorsInputsInEveryContainer)
{
    const FitCase& c = GetParam();
    Start(c.start);
    ASSERT_TRUE(failures.isEmpty());
    for (const Container container : encoder::menuContainers()) {
        SCOPED_TRACE(encoder::containerInfo(container).caption);
        FitRequest request;
        request.targetBytes = c.targetBytes;
        request.seconds = c.seconds;
        request.framesPerSecond = c.start.fps;
        // Each kbps of the section goes to the encoder as 1,000 bit/s.
        request.audio = encoder::encodedAudio(container, c.streams, c.kbps, c.pcm, c.seconds);
        const VideoFit expected = encoder::fitVideo(container, request);

        const FittedBitrate fitted = fittedBitrateOf(container, calc);
        EXPECT_EQ(fitted.container, container);
        ExpectSameFit(fitted.fit, expected);
        if (expected.fits) {
            EXPECT_LE(fitted.fit.plannedBytes, c.targetBytes);
            EXPECT_EQ(fitted.ffmpegText,
                      encoder::ffmpegBitrateText(expected.videoBitsPerSecond, expected.margin));
        } else {
            EXPECT_TRUE(fitted.ffmpegText.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedToTheCalculator,
    ::testing::Values(
        // 2.2000 Mbps with one stream of 384 kbps, 1,000 MB in an hour, nothing locked: the fit
        // is the file size's, whatever the video slider shows.
        FitCase{"OneStreamNothingLocked", State(1, 9, 22000, 3600, 1000, Calculator::NoSection),
                1048576000, 3600, 1, 384, false},
        // The docs' CD: 45 minutes of 128 kbps audio in 703 MB, the video computed.
        FitCase{"CdEpisode", State(1, 3, 15000, 2700, 703, Calculator::Video), 737148928, 2700, 1,
                128, false},
        FitCase{"Muted", State(0, 9, 15000, 600, 100, Calculator::NoSection), 104857600, 600, 0, 0,
                false},
        FitCase{"NineStreams", State(9, 0, 15000, 1200, 700, Calculator::Video), 734003200, 1200, 9,
                64, false},
        FitCase{"TwoPcmStreams", Pcm(2, 4096, 1800), 4294967296, 1800, 2, 1536, true},
        FitCase{"SixtyFramesASecond",
                WithFrameRate(State(1, 5, 30000, 600, 300, Calculator::NoSection), 60), 314572800,
                600, 1, 192, false},
        // The file size computed from 1.5000 Mbps over 3601 s, between two whole MB: its bytes
        // are the calculator's, rounded down.
        FitCase{"FileSizeComputed", State(0, 9, 15000, 3601, 1, Calculator::FileSize), 707985408,
                3601, 0, 0, false},
        // Nine PCM streams take more than 100 MB in ten minutes: nothing fits.
        FitCase{"AudioAloneTooLarge", Pcm(9, 100, 600), 104857600, 600, 9, 1536, true},
        // One MB for 20 minutes: below the lowest bitrate an encoder is given in earnest.
        FitCase{"BelowTheLowestBitrate", State(0, 9, 15000, 1200, 1, Calculator::NoSection),
                1048576, 1200, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, TheFitTakesTheEncodersKilobitsNotTheSectionsOwn)
{
    // 384 kbps of the section are 393,216 bit/s; the encoder asked for 384k makes 384,000.
    Start(State(1, 9, 15000, 3600, 1000, Calculator::NoSection));
    const FitRequest request = calculatorFitRequest(Container::Matroska, calc);
    ASSERT_EQ(request.audio.size(), 1);
    EXPECT_EQ(request.audio.constFirst().bytes,
              encoder::encodedAudio(Container::Matroska, 1, 384, false, 3600).constFirst().bytes);
    EXPECT_NE(request.audio.constFirst().bytes,
              encoder::encodedAudio(Container::Matroska, 1, 393, false, 3600).constFirst().bytes);
    EXPECT_FALSE(request.width.has_value());
    EXPECT_TRUE(request.subtitles.isEmpty());
}

TEST_F(CalculatorTest, TheContainersBytesAndTheMarginComeOffTheExactFigure)
{
    // The same 1,000 MB hour: every container leaves the video less than the bare arithmetic,
    // MPEG-TS with its packetisation the least of all.
    Start(State(1, 9, 22000, 3600, 1000, Calculator::NoSection));
    const qint64 bare = 1048576000LL * 8 / 3600 - 384000;
    qint64 matroska = 0;
    for (const Container container : encoder::menuContainers()) {
        SCOPED_TRACE(encoder::containerInfo(container).caption);
        const FittedBitrate fitted = fittedBitrateOf(container, calc);
        ASSERT_TRUE(fitted.fit.fits);
        EXPECT_LT(fitted.fit.videoBitsPerSecond, bare);
        EXPECT_GT(fitted.fit.videoBitsPerSecond, bare * 9 / 10);
        if (container == Container::Matroska) matroska = fitted.fit.videoBitsPerSecond;
    }
    EXPECT_LT(fittedBitrateOf(Container::MpegTs, calc).fit.videoBitsPerSecond, matroska);
}

struct TextCase {
    const char* name;
    Container container;
    VideoFit fit;
    const char* ffmpegText;
    const char* caption;
    const char* copied;
    const char* description;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class FittedTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(FittedTexts, SayTheFigureOrThatNothingFits)
{
    const TextCase& c = GetParam();
    const FittedBitrate fitted{c.container, c.fit, QString::fromUtf8(c.ffmpegText)};
    EXPECT_EQ(fittedCopyCaption(fitted), QString::fromUtf8(c.caption));
    EXPECT_EQ(fittedCopyText(fitted), QString::fromUtf8(c.copied));
    EXPECT_EQ(fittedBitrateDescription(fitted, FileSizeBytes{737148928},
                                       descriptionLocale(QLocale::c())),
              QString::fromUtf8(c.description));
}

VideoFit Fits(qint64 bitsPerSecond)
{
    VideoFit fit;
    fit.videoBitsPerSecond = bitsPerSecond;
    fit.fits = true;
    return fit;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedTexts,
    ::testing::Values(
        TextCase{"Kilobits", Container::Matroska, Fits(2031000), "2031k",
                 "Copy -b:v 2031k (fits Matroska)", "-b:v 2031k",
                 "To fit 703 MB in Matroska (its container's bytes and the encoder's margin "
                 "counted): -b:v 2031k"},
        TextCase{"BitsPerSecond", Container::M2ts, Fits(151700), "151700",
                 "Copy -b:v 151700 (fits M2TS)", "-b:v 151700",
                 "To fit 703 MB in M2TS (its container's bytes and the encoder's margin "
                 "counted): -b:v 151700"},
        TextCase{"NothingFits", Container::MpegTs, VideoFit{}, "", "No -b:v fits MPEG-TS", "",
                 "Nothing fits 703 MB in MPEG-TS: less than 8 kbit/s would be left for the "
                 "video"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    std::optional<QByteArray> value;
    Container container;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredContainer : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredContainer, ReadsAContainerTheMenuOffersAndMatroskaForAnythingElse)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(storedEncoderContainer(c.value), c.container);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredContainer,
                         ::testing::Values(StoredCase{"Missing", std::nullopt, Container::Matroska},
                                           StoredCase{"Matroska", "mkv", Container::Matroska},
                                           StoredCase{"Mp4", "mp4", Container::Mp4},
                                           StoredCase{"AviInCapitals", "AVI", Container::Avi},
                                           StoredCase{"MpegTs", "ts", Container::MpegTs},
                                           StoredCase{"M2ts", "m2ts", Container::M2ts},
                                           // Containers the menu does not offer.
                                           StoredCase{"WebM", "webm", Container::Matroska},
                                           StoredCase{"Mov", "mov", Container::Matroska},
                                           StoredCase{"Empty", "", Container::Matroska},
                                           StoredCase{"Number", "2", Container::Matroska},
                                           StoredCase{"Unknown", "mpeg", Container::Matroska},
                                           StoredCase{"NotAscii", "mp4\xc3\xa9",
                                                      Container::Matroska}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredContainerValue, EveryMenuContainerReadsBackAsItself)
{
    for (const Container container : encoder::menuContainers())
        EXPECT_EQ(storedEncoderContainer(storedEncoderContainerValue(container)), container);
}

}  // namespace
