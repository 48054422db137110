// The audio section: what the three lists make of the audio bitrate and the video range.
#include "CalculatorFixture.h"

namespace {

using Audio = CalculatorTest;

struct AudioCase {
    int streams, format, bitrateItem;
    double bitsPerSecond;
};

class AudioBitrate : public CalculatorTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioBitrate, IsStreamsTimesTheBitrateOfOne)
{
    const AudioCase& c = GetParam();
    VeltSettings s;
    s.AudioStreams = c.streams;
    s.AudioFormat = c.format;
    s.AudioBitrate = c.bitrateItem;
    Start(s);
    EXPECT_EQ(velt.audioBitrate(), c.bitsPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioBitrate,
                         ::testing::Values(AudioCase{1, 0, 9, 393216}, AudioCase{2, 1, 9, 3145728},
                                           AudioCase{9, 0, 9, 3538944}, AudioCase{3, 0, 0, 196608},
                                           AudioCase{0, 0, 9, 0},
                                           // No format selected: nothing per stream.
                                           AudioCase{2, 5, 9, 0},
                                           // No stream selection counts as -1 stream.
                                           AudioCase{12, 1, 9, -1572864}));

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
    velt.tbVideoBitrate->setPosition(99999);
    UserPicks(velt.cbAudioFormat, 1);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 89500);
    EXPECT_EQ(velt.nseVideoBitrate->text(), "8.9500");
    UserPicks(velt.cbAudioFormat, 0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);
    EXPECT_EQ(velt.tbVideoBitrate->minimum(), 0);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 89500);
}

TEST_F(Audio, MutingDisablesTheFormatAndUnmutingBringsItBack)
{
    VeltSettings s;
    s.AudioFormat = 1;
    Start(s);
    UserPicks(velt.cbAudioStreams, 0);
    EXPECT_EQ(velt.audioBitrate(), 0);
    EXPECT_FALSE(velt.cbAudioFormat->isEnabled());
    EXPECT_FALSE(velt.cbAudioBitrate->isEnabled());
    EXPECT_FALSE(velt.meAudioBitratePCM->isEnabled());
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 99999);  // the chosen range, not the PCM maximum

    UserPicks(velt.cbAudioStreams, 3);
    EXPECT_TRUE(velt.cbAudioFormat->isEnabled());
    EXPECT_TRUE(velt.cbAudioBitrate->isEnabled());
    EXPECT_TRUE(velt.meAudioBitratePCM->isEnabled());
    EXPECT_EQ(velt.cbAudioFormat->itemIndex(), 1);
    EXPECT_EQ(velt.audioBitrate(), 3 * 1536 * 1024.0);
    EXPECT_EQ(velt.tbVideoBitrate->maximum(), 89500);
}

TEST_F(Audio, TheLockedVideoBitrateMakesRoomForTheAudio)
{
    VeltSettings s = Muted();
    s.FileSize = 700;
    s.LockButton = CalculatorPanel::LockVideo;
    Start(s);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15555);
    UserPicks(velt.cbAudioStreams, 1);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 11805);
}

TEST_F(Audio, APickByKeyboardIsAPickToo)
{
    Start(VeltSettings{});
    velt.cbAudioBitrate->setFocus();
    QTest::keyClick(velt.cbAudioBitrate, Qt::Key_Up);  // "320"
    EXPECT_EQ(velt.audioBitrate(), 320 * 1024.0);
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
    errors.Clear();
    const double before = velt.audioBitrate();
    UserPicks(velt.cbAudioStreams, 4);
    EXPECT_EQ(errors.Messages(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(velt.audioBitrate(), before);
    UserPicks(velt.cbAudioFormat, 1);  // PCM needs no bitrate item
    EXPECT_EQ(velt.audioBitrate(), 4 * 1536 * 1024.0);
}

}  // namespace
