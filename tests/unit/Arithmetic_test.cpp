#include "core/calculator/Arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ArithmeticTest, TruncDropsTheFractionTowardZero)
{
    EXPECT_EQ(truncToInt(-7083.4), -7083);
    EXPECT_EQ(truncToInt(14305.99), 14305);
    EXPECT_EQ(truncToInt(675.0), 675);
}

TEST(ArithmeticTest, RoundTakesHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(roundToInt(2.5), 2);
    EXPECT_EQ(roundToInt(3.5), 4);
    EXPECT_EQ(roundToInt(-2.5), -2);
    EXPECT_EQ(roundToInt(3446.15), 3446);
}

TEST(ArithmeticTest, ValuesBeyondTheIntRangeAreClamped)
{
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    EXPECT_EQ(truncToInt(1e300), highest);
    EXPECT_EQ(truncToInt(-1e300), lowest);
    EXPECT_EQ(roundToInt(std::numeric_limits<double>::infinity()), highest);
    EXPECT_THROW(truncToInt(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
}

TEST(ArithmeticTest, DivisionByZeroFailsTheWayTheUserIsShown)
{
    EXPECT_DOUBLE_EQ(divide(7340032.0 * 8, 3600.0), 16311.182222222222);
    try {
        divide(5.0, 0.0);
        FAIL();
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        divide(0.0, 0.0);
        FAIL();
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

}  // namespace
