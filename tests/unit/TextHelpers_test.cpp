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
    EXPECT_EQ(text::padText(c.text, c.fill, c.width, c.before), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadTextTest,
    ::testing::Values(PadCase{"5", "0", 4, true, "0005"}, PadCase{"2345", "0", 4, true, "2345"},
                      PadCase{"12345", "0", 4, true, "12345"},
                      PadCase{"ab", "xy", 5, false, "abxyxy"}, PadCase{"", "0", 0, true, ""},
                      PadCase{"7", "0", 3, false, "700"},
                      // An empty fill cannot reach the width; the text comes back as it was.
                      PadCase{"7", "", 3, true, "7"}));

}  // namespace
