// The audio section: what the three lists make of the audio bitrate and the video range.
#include "CalculatorFixture.h"

namespace {

using Audio = CalculatorTest;

TEST_F(Audio, PcmCoversTheBitrateListWithItsFixedRate)
{
    Start(VeltSettings{});
    UserPicks(ui.audioFormatList, 1);
    const QPoint centre = ui.audioBitrateList->geometry().center();
    EXPECT_EQ(ui.audioSection->childAt(centre), ui.pcmBitrateField);
    EXPECT_EQ(ui.pcmBitrateField->geometry(), ui.audioBitrateList->geometry());
    EXPECT_EQ(ui.pcmBitrateField->text(), "1536");
    EXPECT_TRUE(ui.pcmBitrateField->isReadOnly());
    UserPicks(ui.audioFormatList, 0);
    EXPECT_EQ(ui.audioSection->childAt(centre), ui.audioBitrateList);
}

// PCM's maximum is the engine's rule (CalculatorAudio_test); here a pick in the format list
// reaches it and the slider and the field show the lowered maximum, then the range again.
TEST_F(Audio, AFormatPickShowsPcmsMaximumOnTheSliderAndInTheField)
{
    VeltSettings s;
    s.videoBitrate = 99999;
    Start(s);
    ASSERT_EQ(ui.videoSlider->position(), 90000);  // clamped by the form's range on loading
    velt.calculator().setPosition(Calculator::Video, 99999);
    UserPicks(ui.audioFormatList, 1);
    EXPECT_EQ(ui.videoSlider->maximum(), 89500);
    EXPECT_EQ(ui.videoSlider->position(), 89500);
    EXPECT_EQ(ui.videoField->text(), "8.9500");
    UserPicks(ui.audioFormatList, 0);
    EXPECT_EQ(ui.videoSlider->maximum(), 99999);
    EXPECT_EQ(ui.videoSlider->minimum(), 0);
    EXPECT_EQ(ui.videoSlider->position(), 89500);
}

TEST_F(Audio, MutingDisablesTheFormatAndUnmutingBringsItBack)
{
    VeltSettings s;
    s.audioFormat = 1;
    Start(s);
    UserPicks(ui.audioStreamsList, 0);
    EXPECT_EQ(velt.calculator().audioBitrate(), 0);
    EXPECT_FALSE(ui.audioFormatList->isEnabled());
    EXPECT_FALSE(ui.audioBitrateList->isEnabled());
    EXPECT_FALSE(ui.pcmBitrateField->isEnabled());
    EXPECT_EQ(ui.videoSlider->maximum(), 99999);  // the chosen range, not the PCM maximum

    UserPicks(ui.audioStreamsList, 3);
    EXPECT_TRUE(ui.audioFormatList->isEnabled());
    EXPECT_TRUE(ui.audioBitrateList->isEnabled());
    EXPECT_TRUE(ui.pcmBitrateField->isEnabled());
    EXPECT_EQ(ui.audioFormatList->itemIndex(), 1);
    EXPECT_EQ(velt.calculator().audioBitrate(), 3 * 1536 * 1024.0);
    EXPECT_EQ(ui.videoSlider->maximum(), 89500);
}

// The room made for the audio is the engine's rule (CalculatorAudio_test); here a pick in the
// streams list reaches it and the locked section's slider shows it.
TEST_F(Audio, AStreamsPickShowsTheLockedVideoBitrateMakingRoom)
{
    VeltSettings s = Muted();
    s.fileSize = 700;
    s.lockButton = Calculator::Video;
    Start(s);
    EXPECT_EQ(ui.videoSlider->position(), 15555);
    UserPicks(ui.audioStreamsList, 1);
    EXPECT_EQ(ui.videoSlider->position(), 11805);
}

TEST_F(Audio, APickByKeyboardIsAPickToo)
{
    Start(VeltSettings{});
    ui.audioBitrateList->setFocus();
    QTest::keyClick(ui.audioBitrateList, Qt::Key_Up);  // "320"
    EXPECT_EQ(velt.calculator().audioBitrate(), 320 * 1024.0);
}

TEST_F(Audio, MpegWithoutABitrateReportsAnErrorAndKeepsTheAudioBitrate)
{
    VeltSettings s;
    s.audioBitrate = 10;  // outside the list: no selection
    Start(s);
    // Starting reports it once and still brings the other sections up to date.
    EXPECT_EQ(errors.Messages(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(ui.videoField->text(), "4.5000");
    EXPECT_EQ(ui.secondsText->text(), "3600");
    errors.Clear();
    const double before = velt.calculator().audioBitrate();
    UserPicks(ui.audioStreamsList, 4);
    EXPECT_EQ(errors.Messages(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(velt.calculator().audioBitrate(), before);
    UserPicks(ui.audioFormatList, 1);  // PCM needs no bitrate item
    EXPECT_EQ(velt.calculator().audioBitrate(), 4 * 1536 * 1024.0);
}

}  // namespace
