// Bits per pixel against the arithmetic: bit/s ÷ (width × height × frames per second).
#include "core/videofile/words/BitsPerPixel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

VideoStreamFacts Video(int width, int height, FrameRate rate, Ratio aspect = {})
{
    VideoStreamFacts video;
    video.averageRate = rate;
    video.nominalRate = rate;
    video.width = width;
    video.height = height;
    video.sampleAspect = aspect;
    return video;
}

TEST(BitsPerPixel, IsTheBitrateOverThePixelsASecond)
{
    // 1920 × 1080 × 24000/1001 = 49,716,283.7 pixels a second.
    EXPECT_NEAR(bitsPerPixel(5'369'577, 1920, 1080, 24000.0 / 1001), 0.1080035, 1e-7);
    EXPECT_DOUBLE_EQ(bitsPerPixel(4'718'592, 720, 576, 25), 4'718'592.0 / 10'368'000);
    EXPECT_EQ(bitsPerPixel(-1, 720, 576, 25), 0);
    EXPECT_EQ(bitsPerPixel(1e6, 0, 576, 25), 0);
    EXPECT_EQ(bitsPerPixel(1e6, 720, 576, 0), 0);
    EXPECT_EQ(bitsPerPixel(std::numeric_limits<double>::quiet_NaN(), 720, 576, 25), 0);
}

struct FigureCase {
    const char* name;
    double videoBitsPerSecond;
    QList<VideoStreamFacts> videos;
    QLocale locale;
    const char* text;
};

class BitsPerPixelText : public testing::TestWithParam<FigureCase> {};

TEST_P(BitsPerPixelText, TellsTheFigureTheSizeAndTheRate)
{
    EXPECT_EQ(bitsPerPixelText(GetParam().videoBitsPerSecond, GetParam().videos, GetParam().locale),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BitsPerPixelText,
    testing::Values(
        FigureCase{"FullHd",
                   5'369'577,
                   {Video(1920, 1080, {24000, 1001}, {1, 1})},
                   kEnglish,
                   "0.108 bits per pixel at 1920×1080, 23.976 fps"},
        FigureCase{"GermanDecimals",
                   5'369'577,
                   {Video(1920, 1080, {24000, 1001})},
                   kGerman,
                   "0,108 bits per pixel at 1920×1080, 23,976 fps"},
        // The figure is the coded pixels' (4,718,592 ÷ 10,368,000 = 0.4551); the wide pixels
        // only change the size shown.
        FigureCase{"WidePixelsOfADvd",
                   4'718'592,
                   {Video(720, 576, {25, 1}, {64, 45})},
                   kEnglish,
                   "0.455 bits per pixel at 720×576 (shown as 1024×576), 25 fps"},
        // 2,306,867.2 bit/s: 0.1001 at 1280 × 720 × 25, 0.0464 at 1920 × 1080 × 23.976.
        FigureCase{"MixedSizesGiveTheRange",
                   2'306'867.2,
                   {Video(1920, 1080, {24000, 1001}), Video(1280, 720, {25, 1}),
                    Video(1920, 1080, {24000, 1001})},
                   kEnglish,
                   "0.046–0.100 bits per pixel at 1280×720–1920×1080, 23.976–25 fps"},
        FigureCase{"ASizeAtTwoRates",
                   2'306'867.2,
                   {Video(1280, 720, {25, 1}), Video(1280, 720, {50, 1})},
                   kEnglish,
                   "0.050–0.100 bits per pixel at 1280×720, 25–50 fps"},
        FigureCase{"OnlyTheRateOfAnotherKind",
                   2'306'867.2,
                   {[] {
                       VideoStreamFacts v = Video(1280, 720, {});
                       v.nominalRate = {25, 1};
                       return v;
                   }()},
                   kEnglish,
                   "0.100 bits per pixel at 1280×720, 25 fps"},
        FigureCase{"AVideoWithoutSizeIsLeftOut",
                   2'306'867.2,
                   {VideoStreamFacts{}, Video(1280, 720, {25, 1})},
                   kEnglish,
                   "0.100 bits per pixel at 1280×720, 25 fps"},
        FigureCase{"NoneStatesItsSize", 2'306'867.2, {VideoStreamFacts{}}, kEnglish, ""},
        FigureCase{"NoBitrateLeft",
                   -5,
                   {Video(1280, 720, {25, 1})},
                   kEnglish,
                   "0.000 bits per pixel at 1280×720, 25 fps"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
