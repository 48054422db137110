// The audio section: what the three lists make of the audio bitrate and the video range.
#include "CalculatorFixture.h"

namespace {

using Audio = CalculatorTest;

// childAt() returns the topmost visible child at a point, so it shows which of the two controls a
// user would hit. The equal geometry means that no edge of the list sticks out from under the
// field.
TEST_F(Audio, PcmCoversTheBitrateListWithItsFixedRate)
{
    Start(VeltSettings{});
    UserPicks(velt.cbAudioFormat, 1);
    const QPoint centre = velt.cbAudioBitrate->geometry().center();
    EXPECT_EQ(velt.pnBRAudio->childAt(centre), velt.meAudioBitratePCM);
    EXPECT_EQ(velt.meAudioBitratePCM->geometry(), velt.cbAudioBitrate->geometry());
    EXPECT_EQ(velt.meAudioBitratePCM->text(), "1536");
    EXPECT_TRUE(velt.meAudioBitratePCM->isReadOnly());
    UserPicks(velt.cbAudioFormat, 0);
    EXPECT_EQ(velt.pnBRAudio->childAt(centre), velt.cbAudioBitrate);
}

TEST_F(Audio, PcmLowersTheVideoMaximumAndMpegRestoresTheRange)
{
    VeltSettings s;
    s.VideoBitrate = 99999;
    Start(s);
    ASSERT_EQ(velt.tbVideoBitrate->position(), 90000);  // clamped by the form's range on loading
    // Loading clamped the position to 90000, but the range in force afterwards reaches 99999.
    // Moving there now gives the PCM maximum something to cut down.
    velt.calculator().setPosition(Calculator::Video, 99999);
    UserPicks(velt.cbAudioFormat, 1);
    // 89500 stands for 8.95 Mbps. The position 99999 is above it and drops to the new maximum, and
    // the number field follows.
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 89500);
    EXPECT_EQ(velt.nseVideoBitrate->text(), "8.9500");
    UserPicks(velt.cbAudioFormat, 0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);
    EXPECT_EQ(velt.tbVideoBitrate->minimum(), 0);
    // Widening the range again doesn't bring back the earlier 99999: a position lost to clamping
    // stays lost.
    EXPECT_EQ(velt.tbVideoBitrate->position(), 89500);
}

TEST_F(Audio, MutingDisablesTheFormatAndUnmutingBringsItBack)
{
    VeltSettings s;
    s.AudioFormat = 1;
    Start(s);
    UserPicks(velt.cbAudioStreams, 0);
    EXPECT_EQ(velt.calculator().audioBitrate(), 0);
    EXPECT_FALSE(velt.cbAudioFormat->isEnabled());
    EXPECT_FALSE(velt.cbAudioBitrate->isEnabled());
    EXPECT_FALSE(velt.meAudioBitratePCM->isEnabled());
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);  // the chosen range, not the PCM maximum

    UserPicks(velt.cbAudioStreams, 3);
    EXPECT_TRUE(velt.cbAudioFormat->isEnabled());
    EXPECT_TRUE(velt.cbAudioBitrate->isEnabled());
    EXPECT_TRUE(velt.meAudioBitratePCM->isEnabled());
    // Muting disabled the format list but kept its choice, so PCM is in force again without a new
    // pick.
    EXPECT_EQ(velt.cbAudioFormat->itemIndex(), 1);
    // The item index is the number of streams: 3 x 1536 x 1024 = 4718592 bits per second. The PCM
    // video maximum below is 89500, the same as with two streams.
    EXPECT_EQ(velt.calculator().audioBitrate(), 3 * 1536 * 1024.0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
}

TEST_F(Audio, TheLockedVideoBitrateMakesRoomForTheAudio)
{
    VeltSettings s = Muted();
    s.FileSize = 700;
    s.LockButton = Calculator::Video;
    Start(s);
    // 700 MB over an hour leave 700 x 8 / 3600 = 1.5555 Mbps, cut to position 15555. One stream of
    // 384 kbps takes 384 / 1024 = 0.375 Mbps, or 3750 positions, which leaves 11805.
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15555);
    UserPicks(velt.cbAudioStreams, 1);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 11805);
}

TEST_F(Audio, APickByKeyboardIsAPickToo)
{
    Start(VeltSettings{});
    velt.cbAudioBitrate->setFocus();
    // The key changes the item without opening the drop-down, so this pick reaches the calculator
    // by another way than UserPicks().
    QTest::keyClick(velt.cbAudioBitrate, Qt::Key_Up);  // "320"
    EXPECT_EQ(velt.calculator().audioBitrate(), 320 * 1024.0);
}

TEST_F(Audio, MpegWithoutABitrateReportsAnErrorAndKeepsTheAudioBitrate)
{
    VeltSettings s;
    s.AudioBitrate = 10;  // outside the list: no selection
    Start(s);
    // Starting reports it once and still brings the other sections up to date.
    EXPECT_EQ(errors.Messages(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(velt.nseVideoBitrate->text(), "4.5000");
    EXPECT_EQ(velt.lbSeconds->text(), "3600");
    // Drops the message from the start, so the next expectation sees just what the pick itself
    // reports.
    errors.Clear();
    const double before = velt.calculator().audioBitrate();
    UserPicks(velt.cbAudioStreams, 4);
    EXPECT_EQ(errors.Messages(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(velt.calculator().audioBitrate(), before);
    UserPicks(velt.cbAudioFormat, 1);  // PCM needs no bitrate item
    // The four streams picked before count now, although that pick ended in an error: the list
    // kept the choice and only the bitrate was left as it was.
    EXPECT_EQ(velt.calculator().audioBitrate(), 4 * 1536 * 1024.0);
}

}  // namespace
