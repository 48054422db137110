// The slider rules the calculator's chains rely on: clamped writes, bounds that would cross
// ignored, and a move reported only where the position changed.
#include "core/calculator/SliderRange.h"

#include <gtest/gtest.h>

namespace {

TEST(SliderRange, APositionIsClampedIntoTheRange)
{
    for (auto [written, position] : {std::pair{50, 50}, std::pair{-5, 1}, std::pair{200, 100},
                                     std::pair{1, 1}, std::pair{100, 100}}) {
        SliderRange slider(1, 100, 50);
        slider.setPosition(written);
        EXPECT_EQ(slider.position(), position) << written;
    }
    EXPECT_EQ(SliderRange(100, 90000, 150000).position(), 90000);
}

TEST(SliderRange, AWriteReportsAMoveOnlyWhereThePositionChanged)
{
    SliderRange slider(1, 100, 100);
    EXPECT_FALSE(slider.setPosition(100));
    EXPECT_FALSE(slider.setPosition(500));  // clamped onto where it stands
    EXPECT_TRUE(slider.setPosition(99));
    EXPECT_TRUE(slider.setPosition(500));
    EXPECT_EQ(slider.position(), 100);
}

TEST(SliderRange, ABoundThatWouldCrossTheOtherIsIgnored)
{
    SliderRange slider(10, 20, 15);
    EXPECT_FALSE(slider.setMinimum(21));
    EXPECT_FALSE(slider.setMaximum(9));
    EXPECT_EQ(slider, SliderRange(10, 20, 15));
    // Meeting the other bound is no crossing.
    EXPECT_TRUE(slider.setMinimum(20));
    EXPECT_EQ(slider, SliderRange(20, 20, 20));
}

// The video slider's bounds as the range switch and PCM write them.
TEST(SliderRange, ANewBoundClampsThePositionAndReportsTheMove)
{
    struct Case {
        int position;
        bool minimum;  // which bound is written
        int bound;
        int after;
        bool moved;
    };
    for (const Case& c :
         {Case{10000, true, 15000, 15000, true}, Case{10000, true, 0, 10000, false},
          Case{90000, false, 89500, 89500, true}, Case{90000, false, 99999, 90000, false}}) {
        SliderRange slider(100, 90000, c.position);
        const bool moved = c.minimum ? slider.setMinimum(c.bound) : slider.setMaximum(c.bound);
        EXPECT_EQ(slider.position(), c.after) << c.bound;
        EXPECT_EQ(moved, c.moved) << c.bound;
        EXPECT_EQ(c.minimum ? slider.minimum() : slider.maximum(), c.bound);
    }
}

TEST(SliderRange, TellsWhereItRestsAtAnEnd)
{
    SliderRange slider(1, 7200, 7200);
    EXPECT_TRUE(slider.atMaximum());
    EXPECT_TRUE(slider.atEitherEnd());
    slider.setPosition(1);
    EXPECT_FALSE(slider.atMaximum());
    EXPECT_TRUE(slider.atEitherEnd());
    slider.setPosition(2);
    EXPECT_FALSE(slider.atEitherEnd());
}

}  // namespace
