// The four limits, the options lists' items, and the saved state applied and read back.
#include "CalculatorEngineFixture.h"

#include "core/calculator/Units.h"
#include "support/VeltStates.h"

namespace {

struct StoredLimit {
    const char* name;
    VeltSettings settings;
    int lengthMax, lengthItem, fileSizeMax, fileSizeItem, fpsItem;
};

class StoredLimits : public CalculatorTest, public ::testing::WithParamInterface<StoredLimit> {};

// Values the options panel does not offer are kept and applied as far as the sliders let them.
TEST_P(StoredLimits, AreAppliedAsFarAsTheyGo)
{
    const StoredLimit& c = GetParam();
    Start(c.settings);
    EXPECT_EQ(calc.lengthMaximum(), c.settings.lengthMax);
    EXPECT_EQ(calc.fileSizeMaximum(), c.settings.fileSizeMax);
    EXPECT_EQ(calc.frameRate(), c.settings.fps);
    EXPECT_EQ(calc.slider(Calculator::Length).maximum(), c.lengthMax);
    EXPECT_EQ(calc.lengthMaximumItem(), c.lengthItem);
    EXPECT_EQ(calc.slider(Calculator::FileSize).maximum(), c.fileSizeMax);
    EXPECT_EQ(calc.fileSizeFieldMaximum(), c.fileSizeMax);
    EXPECT_EQ(calc.fileSizeMaximumItem(), c.fileSizeItem);
    EXPECT_EQ(calc.frameRateItem(), c.fpsItem);
    EXPECT_EQ(calc.currentSettings().lengthMax, c.settings.lengthMax);
    EXPECT_TRUE(failures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLimits,
    ::testing::Values(
        StoredLimit{"Defaults", WithLimits(1, 7200, 5120, 25), 7200, 1, 5120, 4, 2},
        StoredLimit{"BetweenHours", WithLimits(1, 5000, 5120, 25), 5000, 0, 5120, 4, 2},
        StoredLimit{"BeyondTheList", WithLimits(1, 40000, 10240, 25), 40000, -1, 10240, -1, 2},
        StoredLimit{"BelowOneStep", WithLimits(1, 1800, 1000, 25), 1800, -1, 1000, -1, 2},
        StoredLimit{"Negative", WithLimits(1, -5, -7, 25), 36000, -1, 9999, -1, 2},
        // An unlisted rate keeps the item the list showed.
        StoredLimit{"FpsNotListed", WithLimits(1, 7200, 5120, 60), 7200, 1, 5120, 4, 2},
        StoredLimit{"FpsListed", WithLimits(1, 7200, 5120, 15), 7200, 1, 5120, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, AFrameRateShowsTheLengthAgainAndChangesNoQuantity)
{
    Start(VeltSettings{});
    const double length = calc.length();
    calc.pickFrameRate(3);
    EXPECT_EQ(calc.frameRate(), 29);
    EXPECT_EQ(calc.frameRateItem(), 3);
    EXPECT_EQ(calc.length(), length);
    EXPECT_EQ(log.Lines(), (QStringList{"limits", "shown Length"}));
    // An item the list does not have writes nothing.
    log.Clear();
    calc.pickFrameRate(5);
    EXPECT_EQ(calc.frameRate(), 29);
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST_F(CalculatorTest, TheNarrowVideoRangeRaisesALowBitrate)
{
    VeltSettings s;
    s.videoBitrate = 10000;
    s.lockButton = Calculator::FileSize;
    Start(s);
    calc.pickVideoRange(1);
    EXPECT_EQ(calc.videoRange(), 2);
    EXPECT_EQ(calc.videoRangeItem(), 1);
    EXPECT_EQ(Video(), 15000);
    // The locked file size followed: (1.5 Mbps + 384 kbps) for an hour.
    EXPECT_EQ(Size(), 843);
    // The minimum goes first and moves the slider; the maximum then takes effect too.
    EXPECT_EQ(log.Lines().mid(0, 4),
              (QStringList{"range Video", "position Video", "shown Video", "position FileSize"}));

    calc.pickVideoRange(0);
    EXPECT_EQ(calc.slider(Calculator::Video), SliderRange(0, 99999, 15000));
}

TEST_F(CalculatorTest, AnUnknownVideoRangeLeavesTheSliderAndTheListAlone)
{
    Start(WithLimits(7, 7200, 5120, 25));
    EXPECT_EQ(calc.videoRange(), 7);
    EXPECT_EQ(calc.slider(Calculator::Video).minimum(), 100);
    EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 90000);
    EXPECT_EQ(calc.videoRangeItem(), 0);
}

TEST_F(CalculatorTest, AShorterMaximumLengthMovesTheLength)
{
    VeltSettings s;
    s.length = 5400;
    Start(s);
    calc.pickLengthMaximum(0);
    EXPECT_EQ(calc.lengthMaximum(), 3600);
    EXPECT_EQ(Length(), 3600);
    EXPECT_EQ(calc.length(), 3600.0);
    EXPECT_EQ(log.Count("shown Length"), 1);
}

TEST_F(CalculatorTest, ASmallerMaximumFileSizeBoundsTheSliderAndTheFieldsArrows)
{
    Start(VeltSettings{});
    ASSERT_EQ(Size(), 4096);
    calc.pickFileSizeMaximum(0);
    EXPECT_EQ(calc.fileSizeMaximum(), 1024);
    EXPECT_EQ(Size(), 1024);
    EXPECT_EQ(calc.fileSizeFieldMaximum(), 1024);
}

// The list shows what the user picked even where a failure cut the setter short.
TEST_F(CalculatorTest, APickedLimitItemStaysShownWhenItsChainFails)
{
    // A length of zero under the video lock: the size chain the lowered maximum runs divides by
    // it.
    VeltSettings s = Muted();
    s.lockButton = Calculator::Length;
    Start(s);
    calc.setPosition(Calculator::Video, 0);
    calc.setLock(Calculator::Video);
    Guarded([this] { calc.pickFileSizeMaximum(0); });
    ASSERT_EQ(failures, QStringList{"Floating point division by zero"});
    EXPECT_EQ(calc.fileSizeMaximumItem(), 0);
    // The field's arrows were not lowered: the failure came first.
    EXPECT_EQ(calc.fileSizeFieldMaximum(), 5120);
}

// --- The saved state.

TEST_F(CalculatorTest, EachPositionIsClampedByTheRangeBeforeItsLimitIsApplied)
{
    VeltSettings s;
    s.videoBitrate = 99999;  // the starting range ends at 90000
    s.length = 50000;        // the starting range ends at 36000
    s.lengthMax = 40000;
    s.fileSize = 12000;  // the starting range ends at 9999
    s.fileSizeMax = 40000;
    Start(s);
    const VeltSettings saved = calc.currentSettings();
    EXPECT_EQ(saved.videoBitrate, 90000);
    EXPECT_EQ(saved.length, 36000);
    EXPECT_EQ(saved.fileSize, 9999);
}

TEST_F(CalculatorTest, TheSavedStateIsWhatWasAppliedWithTheListsItemsInTheirRange)
{
    VeltSettings s;
    s.audioStreams = 12;
    s.audioFormat = -3;
    s.audioBitrate = 4;
    s.videoMax = 7;
    s.fps = 60;
    s.lengthMax = 90000;
    s.fileSizeMax = -1;
    s.lockButton = 4;
    Start(s);
    const VeltSettings saved = calc.currentSettings();
    EXPECT_EQ(saved.audioStreams, -1);
    EXPECT_EQ(saved.audioFormat, -1);
    EXPECT_EQ(saved.audioBitrate, 4);
    EXPECT_EQ(saved.videoMax, 7);
    EXPECT_EQ(saved.fps, 60);
    EXPECT_EQ(saved.lengthMax, 90000);
    EXPECT_EQ(saved.fileSizeMax, -1);
    EXPECT_EQ(saved.lockButton, 4);
}

TEST_F(CalculatorTest, ApplyingTheStateSetsTheLockLastAndComputesNothingWithIt)
{
    VeltSettings s;
    s.lockButton = Calculator::FileSize;
    calc.applySettings(s);
    EXPECT_EQ(log.Lines().constLast(), "lock 3");
    EXPECT_EQ(calc.fileSize(), Units::fileSizeBits(4096));
    // Bringing it up to date computes the locked size from the restored bitrates and length.
    calc.bringUpToDate([](const std::function<void()>& step) { step(); });
    // (4.5 Mbps + 384 kbps) for an hour: 2193.75 MB.
    EXPECT_EQ(Size(), 2193);
}

TEST_F(CalculatorTest, BringingUpToDateRunsTheAudioThenEachSectionDespiteAFailure)
{
    VeltSettings s;
    s.audioBitrate = -1;
    calc.applySettings(s);
    log.Clear();
    calc.bringUpToDate([this](const std::function<void()>& step) { Guarded(step); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(log.Lines("shown"), (QStringList{"shown Video", "shown Length", "shown FileSize"}));
}

}  // namespace
