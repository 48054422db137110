// The calculator engine: the recalculation under each lock, the lock itself, the chains a move
// runs, the pull-back at a limit and the entries beside the sliders.
#include "CalculatorEngineFixture.h"

#include "core/calculator/Arithmetic.h"
#include "core/calculator/Units.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kMega = 1048576.0;

// --- The worked examples: one quantity computed from the others.

struct Example {
    const char* name;
    VeltSettings start;
    int video, length, fileSize;                // positions afterwards
    double total, videoBitrate, seconds, bits;  // NaN: not checked
};

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

class WorkedExample : public CalculatorTest, public ::testing::WithParamInterface<Example> {};

TEST_P(WorkedExample, ComputesTheLockedQuantityAndMovesItsSlider)
{
    const Example& e = GetParam();
    Start(e.start);
    EXPECT_EQ(Video(), e.video);
    EXPECT_EQ(Length(), e.length);
    EXPECT_EQ(Size(), e.fileSize);
    const auto expectNear = [](double actual, double expected, const char* what) {
        if (!std::isnan(expected)) {
            EXPECT_NEAR(actual, expected, 0.05) << what;
        }
    };
    expectNear(calc.totalBitrate(), e.total, "total");
    expectNear(calc.videoBitrate(), e.videoBitrate, "video");
    expectNear(calc.length(), e.seconds, "length");
    expectNear(calc.fileSize(), e.bits, "file size");
    EXPECT_TRUE(failures.isEmpty()) << failures.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Locks, WorkedExample,
    ::testing::Values(
        // Muted, 1.5000 Mbps for an hour.
        Example{"FileSize", State(0, 9, 15000, 3600, 1000, Calculator::FileSize), 15000, 3600, 675,
                kAny, kAny, kAny, 5662310400.0},
        // 700 MB in an hour with one 128 kbps stream: what is left for the video.
        Example{"Video", State(1, 3, 15000, 3600, 700, Calculator::Video), 14305, 3600, 700,
                1631118.2, 1500046.2, kAny, kAny},
        // 700 MB at 1.5000 Mbps plus 128 kbps.
        Example{"Length", State(1, 3, 15000, 3600, 700, Calculator::Length), 15000, 3446, 700, kAny,
                kAny, 3446.15, kAny},
        // Muted: the whole 700 MB over an hour are video.
        Example{"VideoMuted", State(0, 9, 15000, 3600, 700, Calculator::Video), 15555, 3600, 700,
                kAny, kAny, kAny, kAny},
        // The first start's values: 4096 MB at 4.5000 Mbps plus 384 kbps.
        Example{"LengthOfTheFirstStart", State(1, 9, 45000, 3600, 4096, Calculator::Length), 45000,
                6722, 4096, kAny, kAny, kAny, kAny},
        // A lock from a hand-edited file locks nothing.
        Example{"UnknownLock", State(1, 9, 45000, 3600, 4096, 7), 45000, 3600, 4096, kAny, kAny,
                kAny, kAny}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, TheLockedQuantityKeepsItsExactValueNotItsSlidersOne)
{
    Start(State(1, 3, 15000, 3600, 700, Calculator::Video));
    EXPECT_NE(calc.videoBitrate(), Units::videoBitsPerSecond(Video()));
    EXPECT_DOUBLE_EQ(calc.videoBitrate(), 700 * 8 * kMega / 3600 - 128 * 1024);
}

TEST_F(CalculatorTest, WithNothingLockedTheTotalIsLeftAlone)
{
    Start(VeltSettings{});
    calc.setTotalBitrate(123.0);
    calc.setAudioBitrate(999999.0);
    EXPECT_EQ(calc.totalBitrate(), 123.0);
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST_F(CalculatorTest, AnUnknownLockComputesOnlyTheTotal)
{
    Start(State(1, 9, 45000, 3600, 4096, 7));
    calc.setTotalBitrate(0);
    calc.setAudioBitrate(1000.0);
    EXPECT_EQ(calc.totalBitrate(), 1000.0 + Units::videoBitsPerSecond(45000));
    EXPECT_TRUE(log.Lines().isEmpty());
}

// --- The lock.

struct Click {
    int lockBefore;
    Calculator::Section clicked;
    int lockAfter;
};

class LockClick : public CalculatorTest, public ::testing::WithParamInterface<Click> {};

TEST_P(LockClick, LocksTheSectionOrUnlocksIt)
{
    const Click& c = GetParam();
    Start(State(1, 9, 45000, 3600, 4096, c.lockBefore));
    calc.clickLock(c.clicked);
    EXPECT_EQ(calc.lock(), c.lockAfter);
    EXPECT_EQ(log.Lines("lock"), QStringList{QStringLiteral("lock %1").arg(c.lockAfter)});
}

INSTANTIATE_TEST_SUITE_P(Transitions, LockClick,
                         ::testing::Values(Click{0, Calculator::Length, 2},
                                           Click{2, Calculator::Length, 0},
                                           Click{2, Calculator::Video, 1},
                                           Click{3, Calculator::FileSize, 0},
                                           Click{7, Calculator::FileSize, 3}));

TEST_F(CalculatorTest, SettingTheLockComputesNothing)
{
    Start(VeltSettings{});
    const double length = calc.length();
    calc.setLock(Calculator::Length);
    EXPECT_EQ(calc.length(), length);
    EXPECT_EQ(log.Lines(), QStringList{"lock 2"});
    EXPECT_EQ(log.QuantityNotifications(), 0);
}

TEST_F(CalculatorTest, MovingTheLockKeepsTheValuesThatFit)
{
    Start(State(0, 9, 15000, 3600, 1000, Calculator::FileSize));
    calc.clickLock(Calculator::Video);
    EXPECT_EQ(calc.lock(), Calculator::Video);
    EXPECT_EQ(Video(), 15000);
    calc.clickLock(Calculator::Length);
    EXPECT_EQ(Length(), 3600);
    EXPECT_EQ(Video(), 15000);
}

TEST_F(CalculatorTest, UnlockedSectionsAreIndependent)
{
    Start(State(1, 9, 45000, 3600, 4096, Calculator::FileSize));
    calc.clickLock(Calculator::FileSize);
    const int length = Length();
    const int size = Size();
    calc.setPosition(Calculator::Video, 70000);
    EXPECT_EQ(Length(), length);
    EXPECT_EQ(Size(), size);
    EXPECT_EQ(log.Lines("position"), QStringList{"position Video"});
}

// 1024 MB over two hours is 1.1377 Mbps, below the narrow range's 1.5000: the video computed
// runs past its slider, and once free it takes what the slider shows.
TEST_F(CalculatorTest, ASectionNoLongerComputedTakesWhatItsSliderShows)
{
    VeltSettings s = State(0, 9, 15000, 7200, 1024, 0, 7200, 1024);
    s.videoMax = 2;
    Start(s);
    calc.clickLock(Calculator::Video);
    EXPECT_EQ(Video(), 15000);
    EXPECT_NEAR(calc.videoBitrate(), 1193046.5, 0.5);
    calc.clickLock(Calculator::FileSize);
    EXPECT_EQ(calc.videoBitrate(), 1.5 * kMega);
    // 1.5 Mbps for two hours would be 1350 MB: the size stops at its maximum.
    EXPECT_EQ(Size(), 1024);
    EXPECT_DOUBLE_EQ(calc.fileSize(), 1.5 * kMega * 7200);
}

// A value the slider can show exactly is not replaced by the slider's rounding of it.
TEST_F(CalculatorTest, AValueWithinItsSliderIsKeptOnUnlock)
{
    Start(State(1, 3, 15000, 3600, 700, Calculator::Length));
    const double computed = calc.length();
    ASSERT_NE(computed, Units::lengthSeconds(Length()));
    calc.clickLock(Calculator::Length);
    EXPECT_EQ(calc.length(), computed);
}

// --- The chains a move runs.

TEST_F(CalculatorTest, AMoveUnderEachLockRunsTheMovedChainThenTheLockedOne)
{
    struct Case {
        int lock;
        Calculator::Section moved;
        int to;
        QStringList lines;
    };
    const QStringList free{"position Video", "shown Video"};
    for (const Case& c :
         {Case{Calculator::NoSection, Calculator::Video, 20000, free},
          Case{Calculator::FileSize,
               Calculator::Video,
               20000,
               {"position Video", "shown Video", "position FileSize", "shown FileSize"}},
          Case{Calculator::Length,
               Calculator::Video,
               60000,
               {"position Video", "shown Video", "shown Length", "position Length", "shown Length",
                "shown Length"}},
          Case{Calculator::Video,
               Calculator::FileSize,
               2000,
               {"position FileSize", "shown FileSize", "position Video", "shown Video"}}}) {
        Start(State(1, 9, 45000, 3600, 4096, c.lock));
        calc.setPosition(c.moved, c.to);
        EXPECT_EQ(log.Lines(), c.lines) << c.lock;
        EXPECT_EQ(calc.lock(), c.lock);
    }
}

TEST_F(CalculatorTest, AWriteThatMovesNothingRunsNothing)
{
    Start(State(1, 9, 45000, 3600, 4096, Calculator::FileSize));
    EXPECT_FALSE(calc.setPosition(Calculator::Video, 45000));
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_EQ(log.QuantityNotifications(), 0);
}

// --- The pull-back.

struct PullBackCase {
    const char* name;
    VeltSettings start;
    Calculator::Section moved;
    int to;
    int video, length, fileSize;  // afterwards
};

class PullBack : public CalculatorTest, public ::testing::WithParamInterface<PullBackCase> {};

TEST_P(PullBack, EndsWithTheLockedSliderAtItsLimitAndTheMovedOneFitted)
{
    const PullBackCase& c = GetParam();
    Start(c.start);
    calc.setPosition(c.moved, c.to);
    EXPECT_EQ(Video(), c.video);
    EXPECT_EQ(Length(), c.length);
    EXPECT_EQ(Size(), c.fileSize);
    EXPECT_EQ(calc.lock(), c.start.lockButton);
    EXPECT_TRUE(log.Lines("lock").isEmpty()) << "the temporary lock is no setting";
    EXPECT_TRUE(failures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PullBack,
    ::testing::Values(
        // File size locked at most 1024 MB, 7200 s, muted, 900 MB at 1.0000 Mbps.
        PullBackCase{"SizeAtItsMaximum", State(0, 9, 10000, 7200, 900, 3, 7200, 1024),
                     Calculator::Video, 20000, 11377, 7200, 1024},
        // Length locked at most 3600 s, muted, 700 MB at 2.0000 Mbps (2800 s).
        PullBackCase{"LengthAtItsMaximum", State(0, 9, 20000, 2800, 700, 2, 3600),
                     Calculator::Video, 10000, 15555, 3600, 700},
        // Video locked, 700 MB with one 128 kbps stream: 100 s would need far over 10 Mbps.
        PullBackCase{"VideoAtItsMaximum", State(1, 3, 15000, 3600, 700, 1), Calculator::Length, 100,
                     99999, 553, 700},
        // File size locked, one 384 kbps stream, 1.5000 Mbps for 10 s (2 MB).
        PullBackCase{"SizeAtItsMinimum", State(1, 9, 15000, 10, 2, 3), Calculator::Length, 3, 15000,
                     4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The length counts as a limit only at its maximum: the shortest one pulls nothing back.
TEST_F(CalculatorTest, TheShortestLengthIsNoLimit)
{
    // 1 MB at 9.9999 Mbps lasts less than a second.
    Start(State(0, 9, 99999, 2800, 700, Calculator::Length, 3600));
    calc.setPosition(Calculator::FileSize, 1);
    ASSERT_EQ(Length(), 1);
    EXPECT_EQ(log.Lines(), (QStringList{"position FileSize", "shown FileSize", "shown Length",
                                        "position Length", "shown Length", "shown Length"}));
    EXPECT_EQ(calc.fileSize(), 8.0 * kMega);
}

TEST_F(CalculatorTest, APullBackRunsAtMostFourChains)
{
    Start(State(0, 9, 10000, 7200, 900, 3, 7200, 1024));
    calc.setPosition(Calculator::Video, 20000);
    // The move, the size slider stopping at its limit, the pull-back's own size chain (no move)
    // and its write of the video slider.
    EXPECT_EQ(log.Lines(),
              (QStringList{"position Video", "shown Video", "position FileSize", "shown FileSize",
                           "shown FileSize", "position Video", "shown Video"}));
}

TEST_F(CalculatorTest, WhereBothSlidersEndAtALimitTheChainEndsWithTheLockRestored)
{
    // Nine 384 kbps streams over 3 s need more than 1 MB whatever the video does.
    Start(State(9, 9, 15000, 3, 9, 3));
    calc.setPosition(Calculator::Video, 0);
    EXPECT_EQ(Video(), 0);
    EXPECT_EQ(Size(), 1);
    EXPECT_EQ(calc.lock(), Calculator::FileSize);
    // The size would need a negative video bitrate; the video keeps what its slider shows.
    EXPECT_EQ(calc.videoBitrate(), 0.0);
    EXPECT_EQ(calc.fileSize(), 8.0 * kMega);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(CalculatorTest, AMaximumLengthTooShortForTheFileLeavesBothAtTheirLimits)
{
    // 5000 MB do not fit into one hour even at the highest video bitrate.
    Start(State(1, 9, 45000, 7200, 5000, 2, 9 * 3600));
    calc.setLengthMaximum(3600);
    for (int to : {50000, 10000, 99999}) {
        calc.setPosition(Calculator::Video, to);
        EXPECT_EQ(Length(), 3600) << to;
        EXPECT_EQ(Video(), 99999) << to;
        EXPECT_EQ(calc.lock(), Calculator::Length) << to;
    }
    EXPECT_TRUE(failures.isEmpty());
}

// --- Failures.

TEST_F(CalculatorTest, NoBitrateAtAllGivesTheShortestLength)
{
    VeltSettings s = Muted();
    s.lockButton = Calculator::Length;
    Start(s);
    calc.setPosition(Calculator::Video, 0);
    EXPECT_EQ(Video(), 0);
    EXPECT_EQ(calc.length(), 0.0);
    EXPECT_EQ(Length(), 1);
    EXPECT_TRUE(failures.isEmpty());
}

// A length of zero is left behind by a zero bitrate; the lock is then set without a click, so
// that no section takes what its slider shows.
class ZeroLength : public CalculatorTest {
  protected:
    ZeroLength()
    {
        VeltSettings s = Muted();
        s.lockButton = Calculator::Length;
        Start(s);
        calc.setPosition(Calculator::Video, 0);
    }
};

TEST_F(ZeroLength, ADivisionThatFailsEndsTheChainWithTheSliderWhereItStood)
{
    calc.setLock(Calculator::Video);
    const int video = Video();
    Guarded([this] { calc.setPosition(Calculator::FileSize, Size() + 10); });
    EXPECT_EQ(failures, QStringList{"Floating point division by zero"});
    EXPECT_EQ(Video(), video);
    EXPECT_EQ(calc.lock(), Calculator::Video);
    // A click takes the length the slider shows: the next move computes again.
    failures.clear();
    calc.clickLock(Calculator::Length);
    calc.clickLock(Calculator::Video);
    Guarded([this] { calc.setPosition(Calculator::FileSize, Size() + 10); });
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ZeroLength, AFailureDuringAPullBackRestoresTheLock)
{
    // The size computed from no length at all is 0, which puts its slider at its minimum: the
    // pull-back's size chain then divides by the zero length.
    calc.setLock(Calculator::FileSize);
    Guarded([this] { calc.setPosition(Calculator::Video, 20000); });
    EXPECT_EQ(failures, QStringList{"Floating point division by zero"});
    EXPECT_EQ(Size(), 1);
    EXPECT_EQ(calc.lock(), Calculator::FileSize);
    // Nothing is left half-done: no pull-back is taken to be running. With a length again, the
    // size stops at a lowered maximum, and the next move is pulled back to what fits it.
    failures.clear();
    calc.setPosition(Calculator::Length, 7200);
    calc.setFileSizeMaximum(1024);
    calc.setPosition(Calculator::Video, 30000);
    EXPECT_EQ(Video(), 11377);
    EXPECT_EQ(Size(), 1024);
    EXPECT_TRUE(failures.isEmpty());
}

// --- Entries beside the sliders.

TEST_F(CalculatorTest, TheVideoArrowsStepBy100AndStopAtTheEnd)
{
    Start(State(1, 9, 15000, 3600, 4096, 0));
    calc.stepVideoBitrate(true);
    EXPECT_EQ(Video(), 15100);
    calc.stepVideoBitrate(false);
    calc.stepVideoBitrate(false);
    EXPECT_EQ(Video(), 14900);
    calc.setPosition(Calculator::Video, 99950);
    log.Clear();
    calc.stepVideoBitrate(true);
    EXPECT_EQ(Video(), 99999);
    calc.stepVideoBitrate(true);
    EXPECT_EQ(log.Lines(), (QStringList{"position Video", "shown Video"}));
}

struct VideoEntry {
    int videoRange;
    int standing;
    int typed;
    int position;
    QStringList lines;
};

class EnteredVideo : public CalculatorTest, public ::testing::WithParamInterface<VideoEntry> {};

// An entry beyond the range leaves the slider at its end, and the field must show that end
// also where the slider stood there already.
TEST_P(EnteredVideo, EndsAtThePositionTheSliderTakesAndShowsIt)
{
    const VideoEntry& e = GetParam();
    VeltSettings s;
    s.videoMax = e.videoRange;
    s.videoBitrate = e.standing;
    Start(s);
    calc.enterVideoPosition(e.typed);
    EXPECT_EQ(Video(), e.position);
    EXPECT_EQ(log.Lines(), e.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EnteredVideo,
    ::testing::Values(VideoEntry{1, 45000, 25000, 25000, {"position Video", "shown Video"}},
                      VideoEntry{2, 50000, 99999, 90000, {"position Video", "shown Video"}},
                      VideoEntry{2, 90000, 99999, 90000, {"shown Video"}},
                      VideoEntry{2, 15000, 0, 15000, {"shown Video"}},
                      // The value the slider holds already: nothing to show anew.
                      VideoEntry{1, 45000, 45000, 45000, {}}));

TEST_F(CalculatorTest, AnEntryThatMovesAndIsPulledBackToWhereItStoodIsNotShownTwice)
{
    // File size locked at its 1024 MB maximum with the video at what fits it: a higher entry
    // is pulled back to the very position it left.
    Start(State(0, 9, 10000, 7200, 900, 3, 7200, 1024));
    calc.setPosition(Calculator::Video, 20000);
    ASSERT_EQ(Video(), 11377);
    log.Clear();
    calc.enterVideoPosition(30000);
    EXPECT_EQ(Video(), 11377);
    EXPECT_EQ(log.Count("shown Video"), 2);
}

struct TimeEntry {
    int seconds;
    int standing;
    int position;
    int shown;  // how often the length section is shown
};

class EnteredTime : public CalculatorTest, public ::testing::WithParamInterface<TimeEntry> {};

TEST_P(EnteredTime, MovesTheLengthAndShowsItsEndAgain)
{
    const TimeEntry& e = GetParam();
    VeltSettings s;
    s.length = e.standing;
    Start(s);
    calc.enterLength(e.seconds);
    EXPECT_EQ(Length(), e.position);
    EXPECT_EQ(log.Count("shown Length"), e.shown);
}

INSTANTIATE_TEST_SUITE_P(Times, EnteredTime,
                         ::testing::Values(TimeEntry{11, 3600, 11, 1}, TimeEntry{3600, 60, 3600, 1},
                                           TimeEntry{0, 3600, 1, 2}, TimeEntry{0, 1, 1, 1},
                                           TimeEntry{18000, 3600, 7200, 2},
                                           TimeEntry{18000, 7200, 7200, 1},
                                           TimeEntry{3600, 3600, 3600, 0}));

// A longest length beyond a day (a hand-edited settings file) lets the slider go past the time
// field's day, which takes a length as a clock does.
TEST_F(CalculatorTest, AnEnteredLengthOfADayOrMoreWrapsAsTheTimeFieldsClock)
{
    VeltSettings s;
    s.lengthMax = 100000;
    Start(s);
    ASSERT_EQ(calc.slider(Calculator::Length).maximum(), 100000);
    for (auto [entered, position] : {std::pair{86399, 86399}, std::pair{90000, 3600},
                                     std::pair{86400, 1}, std::pair{-5, 86395}}) {
        calc.enterLength(entered);
        EXPECT_EQ(Length(), position) << entered;
    }
}

TEST_F(CalculatorTest, AFileSizeEntryIsShownBackAsTheSliderTookIt)
{
    Start(State(1, 9, 45000, 3600, 700, 0));
    for (auto [typed, position] :
         {std::pair{4096, 4096}, std::pair{0, 1}, std::pair{9999, 5120}, std::pair{5120, 5120}}) {
        log.Clear();
        calc.enterFileSize(typed);
        EXPECT_EQ(Size(), position) << typed;
        EXPECT_EQ(log.Lines("shown").constLast(), "shown FileSize") << typed;
    }
}

}  // namespace
