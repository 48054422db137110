// The four limits and the options panel.
#include "CalculatorFixture.h"

namespace {

using Limits = CalculatorTest;

TEST_F(Limits, AFrameRateChangesTheFrameCountOnly)
{
    Start(VeltSettings{});
    const double length = velt.calculator().length();
    UserPicks(velt.cbPrefsFPS, 3);
    EXPECT_EQ(velt.calculator().frameRate(), 29);
    // The item stands for a whole 29 frames per second, so the hour has 29 x 3600 = 104400 frames.
    EXPECT_EQ(velt.lbFrames->text(), "104400");
    EXPECT_EQ(velt.calculator().length(), length);
}

TEST_F(Limits, TheNarrowVideoRangeRaisesALowBitrate)
{
    VeltSettings s;
    s.VideoBitrate = 10000;
    s.LockButton = Calculator::FileSize;
    Start(s);
    UserPicks(velt.cbPrefsVBR, 1);
    // The calculator numbers its ranges from 1 and the list its items from 0, so item 1 is range
    // 2, which begins at 15000.
    EXPECT_EQ(velt.calculator().videoRange(), 2);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15000);
    EXPECT_EQ(velt.nseVideoBitrate->text(), "1.5000");
    // The locked file size followed: (1.5 Mbps + 384 kbps) for an hour.
    EXPECT_EQ(velt.tbFileSize->position(), 843);

    UserPicks(velt.cbPrefsVBR, 0);
    // The wider range would allow the original 10000 again, but the raised position stays.
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15000);
    EXPECT_EQ(velt.tbVideoBitrate->minimum(), 0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);
}

// Item 0 is one hour. The stored 5400 seconds are cut to 3600, and the time field, the seconds and
// the frames (3600 x 25) must all show the cut length, not the stored one.
TEST_F(Limits, AShorterMaximumLengthMovesTheLengthAndItsDisplays)
{
    VeltSettings s;
    s.Length = 5400;
    Start(s);
    UserPicks(velt.cbPrefsLength, 0);
    EXPECT_EQ(velt.calculator().lengthMaximum(), 3600);
    EXPECT_EQ(velt.tbLength->position(), 3600);
    EXPECT_EQ(velt.dtpLength->text(), "01:00:00");
    EXPECT_EQ(velt.lbSeconds->text(), "3600");
    EXPECT_EQ(velt.lbFrames->text(), "90000");
}

TEST_F(Limits, ASmallerMaximumFileSizeBoundsTheSliderAndTheArrows)
{
    Start(VeltSettings{});
    ASSERT_EQ(velt.tbFileSize->position(), 4096);
    UserPicks(velt.cbPrefsFileSize, 0);
    EXPECT_EQ(velt.calculator().fileSizeMaximum(), 1024);
    EXPECT_EQ(velt.tbFileSize->position(), 1024);
    // The arrows have a maximum of their own beside the slider's, and it must follow the limit
    // too. At 1024 a further click upwards neither passes the limit nor wraps round.
    EXPECT_EQ(velt.nseFileSize->upDown()->maximum(), 1024);
    velt.nseFileSize->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(velt.nseFileSize->upDown()->position(), 1024);
}

// A stored state with what the controls should make of it: the sliders' maximums, the selected
// items, where -1 means no selection, and the frame count.
struct StoredLimit {
    const char* name;
    VeltSettings settings;
    int lengthMax, lengthItem, fileSizeMax, fileSizeItem, fpsItem, frames;
};

// Changes just the four limits. Length and the rest keep their defaults, which is why most cases
// below count the frames of one hour.
VeltSettings WithLimits(int videoMax, int lengthMax, int fileSizeMax, int fps)
{
    VeltSettings s;
    s.VideoMax = videoMax;
    s.LengthMax = lengthMax;
    s.FileSizeMax = fileSizeMax;
    s.FPS = fps;
    return s;
}

class StoredLimits : public CalculatorTest, public ::testing::WithParamInterface<StoredLimit> {};

// Values the panel does not offer are kept and applied as far as the sliders let them.
TEST_P(StoredLimits, AreAppliedAsFarAsTheyGo)
{
    const StoredLimit& c = GetParam();
    Start(c.settings);
    // The calculator keeps the stored numbers as they are, even negative ones, so saving doesn't
    // lose a value that the lists can't show. Only the controls below settle for what they can
    // take.
    EXPECT_EQ(velt.calculator().lengthMaximum(), c.settings.LengthMax);
    EXPECT_EQ(velt.calculator().fileSizeMaximum(), c.settings.FileSizeMax);
    EXPECT_EQ(velt.calculator().frameRate(), c.settings.FPS);
    EXPECT_EQ(velt.tbLength->maximum(), c.lengthMax);
    EXPECT_EQ(velt.cbPrefsLength->itemIndex(), c.lengthItem);
    EXPECT_EQ(velt.tbFileSize->maximum(), c.fileSizeMax);
    EXPECT_EQ(velt.cbPrefsFileSize->itemIndex(), c.fileSizeItem);
    EXPECT_EQ(velt.cbPrefsFPS->itemIndex(), c.fpsItem);
    EXPECT_EQ(velt.lbFrames->text(), QString::number(c.frames));
    // An odd stored limit is no error to the user: it is applied silently.
    EXPECT_TRUE(errors.Messages().isEmpty());
}

// Items stand for whole steps: 5000 seconds hold one full hour and select item 0, while 1800
// seconds and 1000 MB hold no full step and select nothing. A maximum of 1800 also shortens the
// length, giving 1800 x 25 = 45000 frames. Negative limits leave the sliders at 36000 and 9999. A
// rate of 60 isn't listed, so the list shows item 2, yet the frames are counted with 60: 216000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLimits,
    ::testing::Values(StoredLimit{"Defaults", WithLimits(1, 7200, 5120, 25), 7200, 1, 5120, 4, 2, 90000},
                      StoredLimit{"BetweenHours", WithLimits(1, 5000, 5120, 25), 5000, 0, 5120, 4, 2,
                                  90000},
                      StoredLimit{"BeyondTheList", WithLimits(1, 40000, 5120, 25), 40000, -1, 5120,
                                  4, 2, 90000},
                      StoredLimit{"BelowOneStep", WithLimits(1, 1800, 1000, 25), 1800, -1, 1000,
                                  -1, 2, 45000},
                      StoredLimit{"Negative", WithLimits(1, -5, -7, 25), 36000, -1, 9999, -1, 2,
                                  90000},
                      StoredLimit{"FpsNotListed", WithLimits(1, 7200, 5120, 60), 7200, 1, 5120, 4,
                                  2, 216000},
                      StoredLimit{"FpsListed", WithLimits(1, 7200, 5120, 15), 7200, 1, 5120, 4, 0,
                                  54000}),
    [](const auto& info) { return std::string(info.param.name); });

// Range 7 matches no item. The calculator keeps the number, the slider stays at the 100 to 90000
// it has from the form, and the list shows its first item.
TEST_F(Limits, AnUnknownVideoRangeLeavesTheSliderAlone)
{
    Start(WithLimits(7, 7200, 5120, 25));
    EXPECT_EQ(velt.calculator().videoRange(), 7);
    EXPECT_EQ(velt.tbVideoBitrate->minimum(), 100);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 90000);
    EXPECT_EQ(velt.cbPrefsVBR->itemIndex(), 0);
}

// 32767 is the largest signed 16-bit number, and the arrows stop there. The slider has no such
// bound and takes the whole 40000, so the two maximums differ on purpose.
TEST_F(Limits, ALargeFileSizeLimitKeepsTheArrowsWithinSixteenBits)
{
    VeltSettings s;
    s.FileSizeMax = 40000;
    s.FileSize = 9999;
    Start(s);
    EXPECT_EQ(velt.tbFileSize->maximum(), 40000);
    EXPECT_EQ(velt.nseFileSize->upDown()->maximum(), 32767);
    EXPECT_EQ(velt.tbFileSize->position(), 9999);
}

// The range list and the audio lists set the same slider maximum, and the last pick wins: 89500
// from PCM, then 90000 and 99999 from the ranges, then 89500 again once the streams are picked.
TEST_F(Limits, ARangePickedWhilePcmIsChosenReplacesThePcmMaximumUntilTheNextAudioPick)
{
    VeltSettings s;
    s.AudioFormat = 1;
    Start(s);
    ASSERT_EQ(velt.tbVideoBitrate->maximum(), 89500);
    UserPicks(velt.cbPrefsVBR, 1);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 90000);
    UserPicks(velt.cbPrefsVBR, 0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);
    UserPicks(velt.cbAudioStreams, 2);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
}

// The PCM maximum comes back with a pick in the streams or the format list, also when the pick
// is of the item chosen already.
class PcmMaximumReturns : public CalculatorTest,
                          public ::testing::WithParamInterface<DropDownList* CalculatorPanel::*> {};

TEST_P(PcmMaximumReturns, WithThePickOfTheSameItem)
{
    VeltSettings s;
    s.AudioStreams = 2;
    s.AudioFormat = 1;
    Start(s);
    ASSERT_EQ(velt.tbVideoBitrate->maximum(), 89500);
    // Opens the options so that OK is on screen for the click that closes them.
    velt.showOptions();
    UserPicks(velt.cbPrefsVBR, 1);  // 1.5000-9.0000
    QTest::mouseClick(velt.btnOK, Qt::LeftButton);
    ASSERT_EQ(velt.tbVideoBitrate->maximum(), 90000);

    // The parameter names a member of the panel rather than a list, because the panel is created
    // anew for each test and no list exists when the cases are set up.
    DropDownList* list = velt.*GetParam();
    // Picks the item that is already selected. The index doesn't change, so code that reacts only
    // to index changes would miss this pick and leave the maximum at 90000.
    UserPicks(list, list->itemIndex());
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
    EXPECT_EQ(velt.cbAudioStreams->itemIndex(), 2);
    EXPECT_EQ(velt.cbAudioFormat->itemIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, PcmMaximumReturns,
                         ::testing::Values(&CalculatorPanel::cbAudioFormat,
                                           &CalculatorPanel::cbAudioStreams));

// Both panels share one area and stay stacked, so visibility alone doesn't prove that the options
// cover the calculator; childAt() tells which lies in front. It returns the innermost child, so
// the point has to be a bare spot of the panel.
TEST_F(Limits, TheOptionsPanelCoversTheCalculatorUntilOk)
{
    Start(VeltSettings{});
    const VeltSettings before = velt.calculator().currentSettings();
    EXPECT_FALSE(velt.pnlOptions->isVisible());
    velt.showOptions();
    EXPECT_TRUE(velt.pnlOptions->isVisible());
    EXPECT_EQ(host.childAt(100, 100), velt.pnlOptions);
    // Asking again while the options are open keeps them open: the call shows them and doesn't
    // toggle.
    velt.showOptions();
    EXPECT_TRUE(velt.pnlOptions->isVisible());
    QTest::mouseClick(velt.btnOK, Qt::LeftButton);
    EXPECT_FALSE(velt.pnlOptions->isVisible());
    // Opening and closing without a pick must not write the lists' items back into the settings.
    const VeltSettings after = velt.calculator().currentSettings();
    EXPECT_EQ(after.VideoBitrate, before.VideoBitrate);
    EXPECT_EQ(after.LengthMax, before.LengthMax);
    EXPECT_EQ(after.FileSizeMax, before.FileSizeMax);
}

TEST_F(Limits, TheOptionListsCannotBeTypedInto)
{
    for (DropDownList* list : {velt.cbPrefsVBR, velt.cbPrefsLength, velt.cbPrefsFileSize,
                               velt.cbPrefsFPS, velt.cbAudioStreams, velt.cbAudioFormat,
                               velt.cbAudioBitrate}) {
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
        // With room for 99 rows, a list of fewer items opens without scrolling.
        EXPECT_EQ(list->maxVisibleItems(), 99);
    }
}

}  // namespace
