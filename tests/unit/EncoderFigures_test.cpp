#include "core/calculator/EncoderFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Bits in one Mbps and bytes in one MB as the calculator counts them. An encoder's kbit stays
// 1,000 bits, so 2.2 Mbps is 2,306,867.2 bit/s and reads as 2306 kbit/s, not 2200.
constexpr double kMega = 1048576.0;
// NaN fails every ordered comparison, so a clamp that only asks for "less than 0" would pass it on
// to the integer conversion, whose result C++ leaves undefined.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A case of the tables below shows in test names and failures by its name.
template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// --- Bitrates as encoders count them.

struct BitrateCase {
    const char* name;
    double video, audio;  // bit/s, as the calculator holds them
    qint64 videoBits, totalBits, videoKbit, totalKbit;
};

class EncoderBitrateTest : public ::testing::TestWithParam<BitrateCase> {};

TEST_P(EncoderBitrateTest, RoundsDownAndNeverGoesBelowZero)
{
    const BitrateCase& c = GetParam();
    const EncoderBitrate b = encoderBitrateOf(c.video, c.audio);
    EXPECT_EQ(b.videoBitsPerSecond, c.videoBits);
    EXPECT_EQ(b.totalBitsPerSecond, c.totalBits);
    EXPECT_EQ(b.videoKbit(), c.videoKbit);
    EXPECT_EQ(b.totalKbit(), c.totalKbit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncoderBitrateTest,
    ::testing::Values(
        // 2.2000 Mbps with one MPEG stream of 384 kbps.
        BitrateCase{"TwoPointTwoMbpsWith384", kMega*(22000 / 10000.0), 393216, 2306867, 2700083,
                    2306, 2700},
        BitrateCase{"ZeroMuted", 0, 0, 0, 0, 0, 0},
        BitrateCase{"ZeroVideoWithAudio", 0, 393216, 0, 393216, 0, 393},
        BitrateCase{"TopOfTheSlider", kMega*(99999 / 10000.0), 0, 10485655, 10485655, 10485, 10485},
        // Video computed below zero while locked: the audio alone needs more than the total.
        BitrateCase{"NegativeComputedVideo", -500000.5, 3538944, 0, 3538944, 0, 3538},
        // A negative audio bitrate (a hand-edited stream count) adds nothing.
        BitrateCase{"NegativeAudio", 2306867.2, -393216, 2306867, 2306867, 2306, 2306},
        // 10,000 MB in one second, computed while the video is locked: no wrap-around.
        BitrateCase{"HugeComputedVideo", 83886080000.0, 0, 83886080000, 83886080000, 83886080,
                    83886080},
        BitrateCase{"BeyondWholeNumbers", 1e300, 1e300, 9007199254740992, 18014398509481984,
                    9007199254740, 18014398509481},
        BitrateCase{"NaNCountsAsZero", kNaN, 131072, 0, 131072, 0, 131},
        // Rounded down at the kbit/s boundary, never up.
        BitrateCase{"JustBelowOneThousandKbit", 999999.9, 0, 999999, 999999, 999, 999},
        BitrateCase{"ExactlyOneThousandKbit", 1000000.0, 0, 1000000, 1000000, 1000, 1000},
        BitrateCase{"JustAboveOneHundredKbit", 101010.0, 0, 101010, 101010, 101, 101}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The video field's figure in Mbps.

struct StepsCase {
    const char* name;
    double video;
    // Where the slider stands, which need not match the bitrate: outside the slider's range it
    // rests at an end, 99999 at the top and 0 or 15000 at the bottom in these cases.
    int shownPosition;
    // Ten-thousandths of a Mbps, so 22000 reads as 2.2000.
    qint64 steps;
};

class MbpsStepsTest : public ::testing::TestWithParam<StepsCase> {};

TEST_P(MbpsStepsTest, FollowsTheFieldWhereTheSliderHoldsTheBitrate)
{
    const StepsCase& c = GetParam();
    EXPECT_EQ(mbpsSteps(c.video, c.shownPosition), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MbpsStepsTest,
    ::testing::Values(
        StepsCase{"FromTheSlider", kMega*(22000 / 10000.0), 22000, 22000},
        // A computed bitrate between two steps: the slider truncates it, so does the figure.
        StepsCase{"ComputedBetweenSteps", kMega*(22000 / 10000.0) + 100.0, 22000, 22000},
        // Computed while locked, beyond what the slider could follow.
        StepsCase{"AboveTheMaximum", kMega * 10.3, 99999, 103000},
        StepsCase{"BelowTheMinimum", kMega * 1.2, 15000, 12000},
        StepsCase{"JustBelowTheMinimum", kMega * 1.49997, 15000, 14999},
        StepsCase{"NegativeAtTheMinimum", -500000.0, 0, 0},
        StepsCase{"NegativeAtTheNarrowRange", -500000.0, 15000, 0},
        StepsCase{"Huge", 83886080000.0, 99999, 800000000}),
    [](const auto& info) { return std::string(info.param.name); });

// p / 10,000 × 1,048,576, divided back, falls just short of p for thousands of positions: the
// figure must still read what the field reads.
TEST(MbpsStepsTest, EverySliderPositionReadsAsTheFieldShowsIt)
{
    for (int p = 0; p <= 99999; ++p) {
        ASSERT_EQ(mbpsSteps(kMega * (p / 10000.0), p), p) << "position " << p;
    }
}

// --- Descriptions, in the user's locale.

struct DescriptionCase {
    const char* name;
    // Language and territory together choose the decimal and group separators the text is expected
    // to use.
    QLocale::Language language;
    QLocale::Territory territory;
    // Passed separately from the bitrate, since the Mbps figure in the text is printed from the
    // steps and the bit/s figure from the bitrate.
    qint64 steps;
    double video, audio;
    const char* expected;
};

class VideoDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(VideoDescriptionTest, StatesTheBitrateForEncoders)
{
    const DescriptionCase& c = GetParam();
    const QLocale locale = descriptionLocale(QLocale(c.language, c.territory));
    EXPECT_EQ(videoBitrateDescription(c.steps, encoderBitrateOf(c.video, c.audio), locale),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoDescriptionTest,
    ::testing::Values(
        DescriptionCase{"English", QLocale::English, QLocale::UnitedStates, 22000, kMega * 2.2,
                        393216,
                        "2.2000 Mbps = 2,306,867 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                        "video 2306 kbit/s, with audio 2700 kbit/s"},
        DescriptionCase{"German", QLocale::German, QLocale::Germany, 22000, kMega * 2.2, 393216,
                        "2,2000 Mbps = 2.306.867 bit/s — for encoders (1 kbit/s = 1.000 bit/s): "
                        "video 2306 kbit/s, with audio 2700 kbit/s"},
        // A session without a language setting still gets separated digits.
        DescriptionCase{"CLocale", QLocale::C, QLocale::AnyTerritory, 22000, kMega * 2.2, 393216,
                        "2.2000 Mbps = 2,306,867 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                        "video 2306 kbit/s, with audio 2700 kbit/s"},
        DescriptionCase{"Zero", QLocale::English, QLocale::UnitedStates, 0, 0, 0,
                        "0.0000 Mbps = 0 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                        "video 0 kbit/s, with audio 0 kbit/s"},
        DescriptionCase{"SmallestStep", QLocale::English, QLocale::UnitedStates, 5,
                        kMega*(5 / 10000.0), 0,
                        "0.0005 Mbps = 524 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                        "video 0 kbit/s, with audio 0 kbit/s"},
        DescriptionCase{"TopOfTheSlider", QLocale::English, QLocale::UnitedStates, 99999,
                        kMega*(99999 / 10000.0), 0,
                        "9.9999 Mbps = 10,485,655 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                        "video 10485 kbit/s, with audio 10485 kbit/s"},
        DescriptionCase{"HugeComputed", QLocale::English, QLocale::UnitedStates, 800000000,
                        83886080000.0, 0,
                        "80,000.0000 Mbps = 83,886,080,000 bit/s — for encoders (1 kbit/s = "
                        "1,000 bit/s): video 83886080 kbit/s, with audio 83886080 kbit/s"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- File sizes in bytes.

struct SizeCase {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    // The size comes in bits, as a double that may be fractional, negative or NaN.
    double bits;
    // Both are rounded down: bytes are bits / 8, megabytes are bytes / 1,048,576.
    qint64 bytes, megabytes;
    const char* expected;
};

class FileSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSizeTest, StatesTheSizeInBytesAndDecimalGigabytes)
{
    const SizeCase& c = GetParam();
    const FileSizeBytes size = fileSizeOf(c.bits);
    EXPECT_EQ(size.bytes, c.bytes);
    EXPECT_EQ(size.megabytes(), c.megabytes);
    EXPECT_EQ(fileSizeDescription(size, descriptionLocale(QLocale(c.language, c.territory))),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSizeTest,
    ::testing::Values(
        SizeCase{"FourGigabytes", QLocale::English, QLocale::UnitedStates, kMega*(4096 * 8.0),
                 4294967296, 4096, "4,096 MB = 4,294,967,296 bytes (4.29 GB)"},
        SizeCase{"German", QLocale::German, QLocale::Germany, kMega*(4096 * 8.0), 4294967296, 4096,
                 "4.096 MB = 4.294.967.296 bytes (4,29 GB)"},
        SizeCase{"CLocale", QLocale::C, QLocale::AnyTerritory, kMega*(4096 * 8.0), 4294967296, 4096,
                 "4,096 MB = 4,294,967,296 bytes (4.29 GB)"},
        SizeCase{"SmallestSlider", QLocale::English, QLocale::UnitedStates, kMega * 8.0, 1048576, 1,
                 "1 MB = 1,048,576 bytes (0.00 GB)"},
        SizeCase{"LargestOffered", QLocale::English, QLocale::UnitedStates, kMega*(9216 * 8.0),
                 9663676416, 9216, "9,216 MB = 9,663,676,416 bytes (9.66 GB)"},
        // Computed while locked: the MB are whole as the slider shows them, the bytes exact.
        SizeCase{"ComputedBetweenMegabytes", QLocale::English, QLocale::UnitedStates,
                 kMega*(700.5 * 8), 734527488, 700, "700 MB = 734,527,488 bytes (0.73 GB)"},
        SizeCase{"BitsThatMakeNoWholeByte", QLocale::English, QLocale::UnitedStates, 12345.0, 1543,
                 0, "0 MB = 1,543 bytes (0.00 GB)"},
        // Gigabytes go to the nearest hundredth.
        SizeCase{"RoundsGigabytesToNearest", QLocale::English, QLocale::UnitedStates, 79999999992.0,
                 9999999999, 9536, "9,536 MB = 9,999,999,999 bytes (10.00 GB)"},
        SizeCase{"Zero", QLocale::English, QLocale::UnitedStates, 0, 0, 0,
                 "0 MB = 0 bytes (0.00 GB)"},
        SizeCase{"NegativeComputed", QLocale::English, QLocale::UnitedStates, -8388608.0 * 3, 0, 0,
                 "0 MB = 0 bytes (0.00 GB)"},
        SizeCase{"NaN", QLocale::English, QLocale::UnitedStates, kNaN, 0, 0,
                 "0 MB = 0 bytes (0.00 GB)"},
        SizeCase{"Huge", QLocale::English, QLocale::UnitedStates, 1e300, 9007199254740992,
                 8589934592, "8,589,934,592 MB = 9,007,199,254,740,992 bytes (9,007,199.25 GB)"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Media.

struct MediumCase {
    const char* name;
    // In bytes; the names of the upload limits count in millions, so 10 MB there is 10,000,000
    // bytes and only 9 whole MB of 1,048,576.
    qint64 capacity;
    int megabytes;
    const char* caption;
};

// The int is the position in Media(), so the table fixes the order of the media as well as their
// values.
class MediaTest : public ::testing::TestWithParam<std::tuple<int, MediumCase>> {};

TEST_P(MediaTest, TakesTheLargestWholeMegabytesThatFit)
{
    const auto& [index, c] = GetParam();
    const Medium& medium = media().at(index);
    EXPECT_STREQ(medium.name, c.name);
    EXPECT_EQ(medium.capacityBytes, c.capacity);
    EXPECT_EQ(medium.megabytes(), c.megabytes);
    EXPECT_LE(qint64{medium.megabytes()} * 1048576, medium.capacityBytes);
    EXPECT_GT(qint64{medium.megabytes() + 1} * 1048576, medium.capacityBytes);
    EXPECT_EQ(medium.caption(), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MediaTest,
    ::testing::Values(
        std::tuple{0, MediumCase{"CD", 737280000, 703, "CD — 703 MB"}},
        std::tuple{1, MediumCase{"DVD-5", 4700372992, 4482, "DVD-5 — 4482 MB"}},
        std::tuple{2, MediumCase{"DVD-9", 8543666176, 8147, "DVD-9 — 8147 MB"}},
        // One byte short of 4 GiB: 4096 MB would not fit.
        std::tuple{3,
                   MediumCase{"FAT32 file limit", 4294967295, 4095, "FAT32 file limit — 4095 MB"}},
        std::tuple{4, MediumCase{"Upload limit 10 MB", 10000000, 9, "Upload limit 10 MB — 9 MB"}},
        std::tuple{5, MediumCase{"Upload limit 25 MB", 25000000, 23, "Upload limit 25 MB — 23 MB"}},
        std::tuple{6, MediumCase{"Upload limit 50 MB", 50000000, 47, "Upload limit 50 MB — 47 MB"}},
        std::tuple{7,
                   MediumCase{"Upload limit 100 MB", 100000000, 95, "Upload limit 100 MB — 95 MB"}},
        std::tuple{8, MediumCase{"Upload limit 500 MB", 500000000, 476,
                                 "Upload limit 500 MB — 476 MB"}}),
    [](const auto& info) { return "Medium" + std::to_string(std::get<0>(info.param)); });

}  // namespace
