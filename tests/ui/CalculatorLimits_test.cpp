// The four limits and the options panel.
#include "CalculatorFixture.h"

#include "support/VeltStates.h"

namespace {

using Limits = CalculatorTest;

TEST_F(Limits, AFrameRateChangesTheFrameCountOnly)
{
    Start(VeltSettings{});
    const double length = velt.calculator().length();
    UserPicks(ui.fpsList, 3);
    EXPECT_EQ(velt.calculator().frameRate(), 29);
    EXPECT_EQ(ui.framesText->text(), "104400");
    EXPECT_EQ(velt.calculator().length(), length);
}

// The raise is the engine's rule (CalculatorLimits_test); here a pick in the range list reaches
// it and the slider, the field and the locked section show it.
TEST_F(Limits, ARangePickShowsTheRaisedBitrateOnTheSliderAndInTheField)
{
    VeltSettings s;
    s.videoBitrate = 10000;
    s.lockButton = Calculator::FileSize;
    Start(s);
    UserPicks(ui.videoMaxList, 1);
    EXPECT_EQ(ui.videoSlider->position(), 15000);
    EXPECT_EQ(ui.videoField->text(), "1.5000");
    // The locked file size followed: (1.5 Mbps + 384 kbps) for an hour.
    EXPECT_EQ(ui.fileSizeSlider->position(), 843);

    UserPicks(ui.videoMaxList, 0);
    EXPECT_EQ(ui.videoSlider->position(), 15000);
    EXPECT_EQ(ui.videoSlider->minimum(), 0);
    EXPECT_EQ(ui.videoSlider->maximum(), 99999);
}

TEST_F(Limits, AShorterMaximumLengthMovesTheLengthAndItsDisplays)
{
    VeltSettings s;
    s.length = 5400;
    Start(s);
    UserPicks(ui.lengthMaxList, 0);
    EXPECT_EQ(velt.calculator().lengthMaximum(), 3600);
    EXPECT_EQ(ui.lengthSlider->position(), 3600);
    EXPECT_EQ(ui.lengthTime->text(), "01:00:00");
    EXPECT_EQ(ui.secondsText->text(), "3600");
    EXPECT_EQ(ui.framesText->text(), "90000");
}

TEST_F(Limits, ASmallerMaximumFileSizeBoundsTheSliderAndTheArrows)
{
    Start(VeltSettings{});
    ASSERT_EQ(ui.fileSizeSlider->position(), 4096);
    UserPicks(ui.fileSizeMaxList, 0);
    EXPECT_EQ(velt.calculator().fileSizeMaximum(), 1024);
    EXPECT_EQ(ui.fileSizeSlider->position(), 1024);
    EXPECT_EQ(ui.fileSizeField->upDown()->maximum(), 1024);
    ui.fileSizeField->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(ui.fileSizeField->upDown()->position(), 1024);
}

// A stored state with what the controls should make of it: the sliders' maximums, the selected
// items, where -1 means no selection, and the frame count.
struct StoredLimit {
    const char* name;
    VeltSettings settings;
    int lengthMax, lengthItem, fileSizeMax, fileSizeItem, fpsItem, frames;
};

class StoredLimits : public CalculatorTest, public ::testing::WithParamInterface<StoredLimit> {};

// How far stored values the panel does not offer go is the engine's rule (CalculatorLimits_test);
// here the sliders, the options' lists and the frame count show it.
TEST_P(StoredLimits, ShowInTheSlidersListsAndCounts)
{
    const StoredLimit& c = GetParam();
    Start(c.settings);
    EXPECT_EQ(ui.lengthSlider->maximum(), c.lengthMax);
    EXPECT_EQ(ui.lengthMaxList->itemIndex(), c.lengthItem);
    EXPECT_EQ(ui.fileSizeSlider->maximum(), c.fileSizeMax);
    EXPECT_EQ(ui.fileSizeMaxList->itemIndex(), c.fileSizeItem);
    EXPECT_EQ(ui.fpsList->itemIndex(), c.fpsItem);
    EXPECT_EQ(ui.framesText->text(), QString::number(c.frames));
    EXPECT_TRUE(errors.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLimits,
    ::testing::Values(
        StoredLimit{"Defaults", WithLimits(1, 7200, 5120, 25), 7200, 1, 5120, 4, 2, 90000},
        StoredLimit{"BetweenHours", WithLimits(1, 5000, 5120, 25), 5000, 0, 5120, 4, 2, 90000},
        StoredLimit{"BeyondTheList", WithLimits(1, 40000, 5120, 25), 40000, -1, 5120, 4, 2, 90000},
        StoredLimit{"BelowOneStep", WithLimits(1, 1800, 1000, 25), 1800, -1, 1000, -1, 2, 45000},
        StoredLimit{"Negative", WithLimits(1, -5, -7, 25), 36000, -1, 9999, -1, 2, 90000},
        StoredLimit{"FpsNotListed", WithLimits(1, 7200, 5120, 60), 7200, 1, 5120, 4, 2, 216000},
        StoredLimit{"FpsListed", WithLimits(1, 7200, 5120, 15), 7200, 1, 5120, 4, 0, 54000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Limits, AnUnknownVideoRangeLeavesTheSliderAlone)
{
    Start(WithLimits(7, 7200, 5120, 25));
    EXPECT_EQ(velt.calculator().videoRange(), 7);
    EXPECT_EQ(ui.videoSlider->minimum(), 100);
    EXPECT_EQ(ui.videoSlider->maximum(), 90000);
    EXPECT_EQ(ui.videoMaxList->itemIndex(), 0);
}

TEST_F(Limits, ALargeFileSizeLimitKeepsTheArrowsWithinSixteenBits)
{
    VeltSettings s;
    s.fileSizeMax = 40000;
    s.fileSize = 9999;
    Start(s);
    EXPECT_EQ(ui.fileSizeSlider->maximum(), 40000);
    EXPECT_EQ(ui.fileSizeField->upDown()->maximum(), 32767);
    EXPECT_EQ(ui.fileSizeSlider->position(), 9999);
}

TEST_F(Limits, ARangePickedWhilePcmIsChosenReplacesThePcmMaximumUntilTheNextAudioPick)
{
    VeltSettings s;
    s.audioFormat = 1;
    Start(s);
    ASSERT_EQ(ui.videoSlider->maximum(), 89500);
    UserPicks(ui.videoMaxList, 1);
    EXPECT_EQ(ui.videoSlider->maximum(), 90000);
    UserPicks(ui.videoMaxList, 0);
    EXPECT_EQ(ui.videoSlider->maximum(), 99999);
    UserPicks(ui.audioStreamsList, 2);
    EXPECT_EQ(ui.videoSlider->maximum(), 89500);
}

// The PCM maximum comes back with a pick in the streams or the format list, also when the pick
// is of the item chosen already.
class PcmMaximumReturns
    : public CalculatorTest,
      public ::testing::WithParamInterface<DropDownList * CalculatorControls::*> {};

TEST_P(PcmMaximumReturns, WithThePickOfTheSameItem)
{
    VeltSettings s;
    s.audioStreams = 2;
    s.audioFormat = 1;
    Start(s);
    ASSERT_EQ(ui.videoSlider->maximum(), 89500);
    velt.showOptions();
    UserPicks(ui.videoMaxList, 1);  // 1.5000-9.0000
    QTest::mouseClick(ui.okButton, Qt::LeftButton);
    ASSERT_EQ(ui.videoSlider->maximum(), 90000);

    DropDownList* list = ui.*GetParam();
    UserPicks(list, list->itemIndex());
    EXPECT_EQ(ui.videoSlider->maximum(), 89500);
    EXPECT_EQ(ui.audioStreamsList->itemIndex(), 2);
    EXPECT_EQ(ui.audioFormatList->itemIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, PcmMaximumReturns,
                         ::testing::Values(&CalculatorControls::audioFormatList,
                                           &CalculatorControls::audioStreamsList));

TEST_F(Limits, TheOptionsPanelCoversTheCalculatorUntilOk)
{
    Start(VeltSettings{});
    const VeltSettings before = velt.calculator().currentSettings();
    EXPECT_FALSE(ui.optionsPanel->isVisible());
    velt.showOptions();
    EXPECT_TRUE(ui.optionsPanel->isVisible());
    EXPECT_EQ(host.childAt(100, 100), ui.optionsPanel);
    velt.showOptions();
    EXPECT_TRUE(ui.optionsPanel->isVisible());
    QTest::mouseClick(ui.okButton, Qt::LeftButton);
    EXPECT_FALSE(ui.optionsPanel->isVisible());
    const VeltSettings after = velt.calculator().currentSettings();
    EXPECT_EQ(after.videoBitrate, before.videoBitrate);
    EXPECT_EQ(after.lengthMax, before.lengthMax);
    EXPECT_EQ(after.fileSizeMax, before.fileSizeMax);
}

TEST_F(Limits, TheOptionListsCannotBeTypedInto)
{
    for (DropDownList* list : {ui.videoMaxList, ui.lengthMaxList, ui.fileSizeMaxList, ui.fpsList,
                               ui.audioStreamsList, ui.audioFormatList, ui.audioBitrateList}) {
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
        EXPECT_EQ(list->maxVisibleItems(), 99);
    }
}

}  // namespace
