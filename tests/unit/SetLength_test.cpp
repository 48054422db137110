#include "core/videofile/intake/SetLength.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/LimitRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr qint64 kSecond = 1'000'000;  // microseconds

VideoFileLength known(qint64 microseconds)
{
    VideoFileLength length;
    length.source = VideoFileLength::Source::Video;
    length.duration = microseconds;
    return length;
}

TEST(TotalSeconds, RoundsEachFileUpBeforeSumming)
{
    // Three files of 10.2 s: summing first would give 31 s, shorter than each file's own 11 s.
    const qint64 part = 10 * kSecond + 200'000;
    EXPECT_EQ(totalSeconds({known(part), known(part), known(part)}), 33);
    EXPECT_EQ(totalSeconds({known(45 * kSecond), known(1)}), 46);
}

TEST(TotalSeconds, CountsOnlyTheKnownLengths)
{
    VideoFileLength none;
    none.missing = VideoFileLength::Missing::UnknownDuration;
    EXPECT_EQ(totalSeconds({none, known(60 * kSecond), none}), 60);
    EXPECT_EQ(totalSeconds({none}), 0);
    EXPECT_EQ(totalSeconds({}), 0);
}

struct PlanCase {
    const char* name;
    qint64 total;
    int item;  // the longest-length list's item
    int lock;
    int maximum;  // the length slider's maximum, -1: the item's
    LengthPlan expected;
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanLength : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanLength, Plans)
{
    const PlanCase& c = GetParam();
    const LengthPlan plan = planLength(c.total, c.item, c.lock, c.maximum);
    EXPECT_EQ(plan.moveLockToVideo, c.expected.moveLockToVideo);
    EXPECT_EQ(plan.longestItem, c.expected.longestItem);
    EXPECT_EQ(plan.longestRaised, c.expected.longestRaised);
    EXPECT_EQ(plan.seconds, c.expected.seconds);
    EXPECT_EQ(plan.beyondLongestOffered, c.expected.beyondLongestOffered);
}

constexpr int kVideo = Calculator::Video;
constexpr int kLength = Calculator::Length;
constexpr int kSize = Calculator::FileSize;
constexpr int kNone = Calculator::NoSection;

// {moveLockToVideo, longestItem, longestRaised, seconds, beyondLongestOffered}
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanLength,
    testing::Values(
        PlanCase{"WithinTheLongest", 5400, 1, kVideo, -1, {false, 1, false, 5400, false}},
        PlanCase{"ExactlyTheLongest", 7200, 1, kSize, -1, {false, 1, false, 7200, false}},
        PlanCase{"OneSecondOverRaisesOneItem", 7201, 1, kSize, -1, {false, 2, true, 7201, false}},
        PlanCase{"RaisesToTheShortestThatHolds",
                 4 * 3600 + 1,
                 0,
                 kSize,
                 -1,
                 {false, 4, true, 4 * 3600 + 1, false}},
        PlanCase{
            "RaisesToTheLastItem", qint64{9} * 3600, 0, kVideo, -1, {false, 8, true, 32400, false}},
        PlanCase{"BeyondNineHoursRaisesAndCuts",
                 9 * 3600 + 1,
                 1,
                 kVideo,
                 -1,
                 {false, 8, true, 32400, true}},
        PlanCase{
            "BeyondNineHoursAtTheLastItem", 50000, 8, kVideo, -1, {false, 8, false, 32400, true}},
        PlanCase{"ShorterNeverLowers", 60, 8, kVideo, -1, {false, 8, false, 60, false}},
        PlanCase{"LockedLengthMovesToVideo", 600, 1, kLength, -1, {true, 1, false, 600, false}},
        PlanCase{
            "LockedLengthMovesAndRaises", 10000, 1, kLength, -1, {true, 2, true, 10000, false}},
        PlanCase{"NoLockStaysUnlocked", 600, 1, kNone, -1, {false, 1, false, 600, false}},
        PlanCase{"NothingKnownChangesNothing", 0, 1, kLength, -1, {false, 1, false, 0, false}},
        // A hand-edited settings file: 5000 s shows the item "1" and holds 4000 s without a raise.
        PlanCase{"OddLongestHolds", 4000, 0, kVideo, 5000, {false, 0, false, 4000, false}},
        PlanCase{"OddLongestRaised", 6000, 0, kVideo, 5000, {false, 1, true, 6000, false}},
        // 1000 s, below every item: the list shows none.
        PlanCase{"BelowEveryItemHolds", 500, -1, kVideo, 1000, {false, -1, false, 500, false}},
        PlanCase{"BelowEveryItemRaised", 2000, -1, kVideo, 1000, {false, 0, true, 2000, false}},
        // 50000 s, longer than every item: never lowered to one of them.
        PlanCase{"AboveEveryItemHolds", 40000, -1, kVideo, 50000, {false, -1, false, 40000, false}},
        PlanCase{"AboveEveryItemCuts", 60000, -1, kVideo, 50000, {false, -1, false, 50000, true}},
        PlanCase{"NoItemNoMaximumRaises", 100, -1, kVideo, -1, {false, 0, true, 100, false}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Over every length up to past 9 hours and every item: what goes into the time field fits the
// longest length shown, and a raise goes no further than the length needs.
TEST(PlanLengthEveryLength, FitsTheLongestAndRaisesNoFurtherThanNeeded)
{
    for (int item = 0; item < LimitRules::kLengthItems; ++item) {
        for (qint64 total = 1; total <= 33000; total += 7) {
            const LengthPlan plan = planLength(total, item, Calculator::Video);
            const int longest = LimitRules::lengthMaximumOfItem(plan.longestItem);
            ASSERT_LE(plan.seconds, longest) << total << " s at item " << item;
            ASSERT_EQ(plan.seconds, std::min<qint64>(total, 32400)) << total;
            ASSERT_GE(plan.longestItem, item) << total;
            if (plan.longestRaised) {
                ASSERT_LT(LimitRules::lengthMaximumOfItem(plan.longestItem - 1), total) << total;
            }
            ASSERT_EQ(plan.beyondLongestOffered, total > 32400) << total;
        }
    }
}

}  // namespace
