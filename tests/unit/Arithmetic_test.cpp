/*
 * Pins down how doubles become ints, by truncating or by rounding, and how a division by zero is
 * reported.
 */
#include "core/calculator/Arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ArithmeticTest, TruncDropsTheFractionTowardZero)
{
    // Rounding down instead of toward zero would give -7084 here.
    EXPECT_EQ(TruncToInt(-7083.4), -7083);
    EXPECT_EQ(TruncToInt(14305.99), 14305);
    EXPECT_EQ(TruncToInt(675.0), 675);
}

TEST(ArithmeticTest, RoundTakesHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    EXPECT_EQ(RoundToInt(3446.15), 3446);
}

TEST(ArithmeticTest, ValuesBeyondTheIntRangeAreClamped)
{
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    EXPECT_EQ(TruncToInt(1e300), highest);
    EXPECT_EQ(TruncToInt(-1e300), lowest);
    // Infinity is clamped like a finite value that is too large, but NaN lies toward neither end
    // of the range, so it throws.
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), highest);
    EXPECT_THROW(TruncToInt(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
}

TEST(ArithmeticTest, DivisionByZeroFailsTheWayTheUserIsShown)
{
    EXPECT_DOUBLE_EQ(Divide(7340032.0 * 8, 3600.0), 16311.182222222222);
    try {
        Divide(5.0, 0.0);
        FAIL();
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        // Zero over zero is an invalid operation in floating point, not a division by zero, so its
        // message differs from that of 5.0 / 0.0.
        Divide(0.0, 0.0);
        FAIL();
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

}  // namespace
