// The conversions between slider positions and quantities, to the bit.
#include "core/calculator/Arithmetic.h"
#include "core/calculator/Units.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CalculatorUnits, PositionsBecomeQuantitiesInPowersOfTwo)
{
    EXPECT_EQ(Units::videoBitsPerSecond(15000), 1572864.0);
    EXPECT_EQ(Units::videoBitsPerSecond(10000), 1048576.0);
    EXPECT_EQ(Units::videoBitsPerSecond(1), 1048576.0 * (1 / 10000.0));
    EXPECT_EQ(Units::fileSizeBits(675), 5662310400.0);
    EXPECT_EQ(Units::lengthSeconds(3600), 3600.0);
    EXPECT_EQ(Units::audioBitsPerSecond(1, 384), 393216.0);
    EXPECT_EQ(Units::audioBitsPerSecond(-1, 1536), -1572864.0);
}

TEST(CalculatorUnits, QuantitiesBecomePositionsTruncatedOrRoundedToEven)
{
    // Video and file size truncate toward zero, also below zero.
    EXPECT_EQ(Units::videoPosition(1500046.2), 14305);
    EXPECT_EQ(Units::videoPosition(-742761.0), -7083);
    EXPECT_EQ(Units::fileSizePosition(5662310400.0 + 8 * 1048576 - 1), 675);
    // The length rounds, a half to the even neighbour.
    EXPECT_EQ(Units::lengthPosition(3446.15), 3446);
    EXPECT_EQ(Units::lengthPosition(2.5), 2);
    EXPECT_EQ(Units::lengthPosition(3.5), 4);
}

// The formulas keep their written order: p / 10,000 is not exact in binary, and a bitrate
// computed from a position truncates back one step lower for some positions. Whoever reorders or
// rounds these formulas changes where a locked video slider comes to rest.
TEST(CalculatorUnits, TheVideoRoundTripKeepsTheTruncationOfItsLastPlace)
{
    for (auto [position, back] : {std::pair{3, 2}, std::pair{29, 28}, std::pair{93, 92},
                                  std::pair{15000, 15000}, std::pair{99999, 99999}}) {
        EXPECT_EQ(Units::videoPosition(Units::videoBitsPerSecond(position)), back) << position;
    }
    // Whole MB are exact in bits.
    for (int p = 1; p <= 40000; ++p) {
        ASSERT_EQ(Units::fileSizePosition(Units::fileSizeBits(p)), p) << p;
    }
}

TEST(CalculatorUnits, APositionBeyondTheIntRangeIsClampedAndNanIsAFailure)
{
    EXPECT_EQ(Units::fileSizePosition(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(Units::videoPosition(-1e300), std::numeric_limits<int>::min());
    EXPECT_THROW(Units::lengthPosition(std::numeric_limits<double>::quiet_NaN()),
                 FloatingPointError);
}

}  // namespace
