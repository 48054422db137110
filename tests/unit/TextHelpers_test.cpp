#include "core/text/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct PadCase {
    const char* text;
    const char* fill;
    int width;
    bool before;
    const char* expected;
};

class PadTextTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadTextTest, PadsToTheWidthWithWholeFills)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(PadText(c.text, c.fill, c.width, c.before), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadTextTest,
    ::testing::Values(PadCase{"5", "0", 4, true, "0005"}, PadCase{"2345", "0", 4, true, "2345"},
                      PadCase{"12345", "0", 4, true, "12345"},
                      PadCase{"ab", "xy", 5, false, "abxyxy"}, PadCase{"", "0", 0, true, ""},
                      PadCase{"7", "0", 3, false, "700"},
                      // An empty fill cannot reach the width; the text comes back as it was.
                      PadCase{"7", "", 3, true, "7"}));

struct ColorCase {
    const char* hex;
    std::uint32_t expected;
};

class HexToColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HexToColorTest, ReadsRedGreenBlue)
{
    EXPECT_EQ(HexToColor(GetParam().hex), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexToColorTest,
                         ::testing::Values(ColorCase{"294d30", 0x00304D29u},
                                           ColorCase{"4d3535", 0x0035354Du},
                                           ColorCase{"FFFFFF", 0x00FFFFFFu},
                                           ColorCase{"0000ff", 0x00FF0000u},
                                           ColorCase{"294D30zz-trailing", 0x00304D29u},
                                           // Five characters: a one-digit blue pair.
                                           ColorCase{"294d3", 0x00034D29u}));

TEST(HexToColorTest, RefusesTextsThatAreNotHexadecimal)
{
    for (const char* bad : {"29g d30", "2x4d30", "294d", "", "29 d30", "-14d30", "29+d30"}) {
        EXPECT_THROW(HexToColor(bad), ConvertError) << bad;
    }
}

TEST(HexToColorTest, NamesTheBadPairInTheMessage)
{
    try {
        HexToColor("29zz30");
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'$zz' is not a valid integer value");
    }
}

}  // namespace
