// The audio choices: the audio bitrate they give, the PCM maximum of the video slider and its
// interplay with the video range.
#include "CalculatorEngineFixture.h"

#include "core/calculator/AudioRules.h"
#include "core/text/TextHelpers.h"

namespace {

struct AudioCase {
    int streams, format, bitrateItem;
    double bitsPerSecond;
};

class AudioBitrate : public CalculatorTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioBitrate, IsStreamsTimesTheBitrateOfOne)
{
    const AudioCase& c = GetParam();
    VeltSettings s;
    s.audioStreams = c.streams;
    s.audioFormat = c.format;
    s.audioBitrate = c.bitrateItem;
    Start(s);
    EXPECT_EQ(calc.audioBitrate(), c.bitsPerSecond);
    EXPECT_TRUE(failures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioBitrate,
                         ::testing::Values(AudioCase{1, 0, 9, 393216}, AudioCase{2, 1, 9, 3145728},
                                           AudioCase{9, 0, 9, 3538944}, AudioCase{3, 0, 0, 196608},
                                           AudioCase{0, 0, 9, 0},
                                           // No format selected: nothing per stream.
                                           AudioCase{2, 5, 9, 0},
                                           // No stream selection counts as -1 stream.
                                           AudioCase{12, 1, 9, -1572864}));

TEST(AudioRules, MpegWithoutABitrateItemHasNoNumberToGoBy)
{
    EXPECT_EQ(AudioRules::kbpsPerStream(AudioRules::kFormatMpeg, 3), 128);
    EXPECT_EQ(AudioRules::kbpsPerStream(AudioRules::kFormatPcm, -1), 1536);
    EXPECT_EQ(AudioRules::kbpsPerStream(-1, -1), 0);
    for (int item : {-1, 10}) {
        try {
            AudioRules::kbpsPerStream(AudioRules::kFormatMpeg, item);
            ADD_FAILURE() << item;
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), "'' is not a valid integer value");
        }
    }
}

TEST_F(CalculatorTest, MpegWithoutABitrateFailsAndKeepsTheAudioBitrate)
{
    VeltSettings s;
    s.audioBitrate = 10;  // outside the list: no selection
    Start(s);
    // The start reports it once and still brings the other sections up to date.
    EXPECT_EQ(failures, QStringList{"'' is not a valid integer value"});
    EXPECT_EQ(calc.audioBitrateItem(), -1);
    EXPECT_EQ(calc.length(), 3600.0);
    failures.clear();
    const double before = calc.audioBitrate();
    Guarded([this] { calc.pickAudioStreams(4); });
    EXPECT_EQ(failures, QStringList{"'' is not a valid integer value"});
    EXPECT_EQ(calc.audioBitrate(), before);
    // The chain ended before it could enable the choices again.
    failures.clear();
    Guarded([this] { calc.pickAudioFormat(1); });  // PCM needs no bitrate item
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(calc.audioBitrate(), 4 * 1536 * 1024.0);
}

TEST_F(CalculatorTest, AFailedUnmutingLeavesTheChoicesDisabled)
{
    VeltSettings s = Muted();
    s.audioBitrate = 10;
    Start(s);
    ASSERT_FALSE(calc.audioChoicesEnabled());
    Guarded([this] { calc.pickAudioStreams(2); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(calc.audioChoicesEnabled());
}

TEST_F(CalculatorTest, PcmLowersTheVideoMaximumAndMpegRestoresTheRange)
{
    VeltSettings s;
    s.videoBitrate = 99999;
    Start(s);
    ASSERT_EQ(Video(), 90000);  // clamped by the starting range while the settings are applied
    calc.setPosition(Calculator::Video, 99999);
    log.Clear();
    calc.pickAudioFormat(1);
    EXPECT_TRUE(calc.pcmInFront());
    EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 89500);
    EXPECT_EQ(Video(), 89500);
    EXPECT_EQ(log.Lines().mid(0, 4),
              (QStringList{"audio", "range Video", "position Video", "shown Video"}));
    calc.pickAudioFormat(0);
    EXPECT_FALSE(calc.pcmInFront());
    EXPECT_EQ(calc.slider(Calculator::Video), SliderRange(0, 99999, 89500));
}

TEST_F(CalculatorTest, MutingDisablesTheChoicesAndUnmutingAppliesThemAgain)
{
    VeltSettings s;
    s.audioFormat = 1;
    Start(s);
    calc.pickAudioStreams(0);
    EXPECT_EQ(calc.audioBitrate(), 0);
    EXPECT_FALSE(calc.audioChoicesEnabled());
    EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 99999);  // the range, not PCM's maximum

    calc.pickAudioStreams(3);
    EXPECT_TRUE(calc.audioChoicesEnabled());
    EXPECT_EQ(calc.audioFormat(), 1);
    EXPECT_EQ(calc.audioBitrate(), 3 * 1536 * 1024.0);
    EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 89500);
}

TEST_F(CalculatorTest, TheLockedVideoBitrateMakesRoomForTheAudio)
{
    VeltSettings s = Muted();
    s.fileSize = 700;
    s.lockButton = Calculator::Video;
    Start(s);
    EXPECT_EQ(Video(), 15555);
    calc.pickAudioStreams(1);
    EXPECT_EQ(Video(), 11805);
}

// A range picked while PCM is chosen replaces PCM's maximum; a pick in the streams or the format
// list brings it back, also a pick of the item chosen already.
TEST_F(CalculatorTest, APickOfTheSameAudioItemBringsThePcmMaximumBack)
{
    for (int list : {0, 1}) {
        VeltSettings s;
        s.audioStreams = 2;
        s.audioFormat = 1;
        Start(s);
        ASSERT_EQ(calc.slider(Calculator::Video).maximum(), 89500);
        calc.pickVideoRange(1);
        EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 90000);
        calc.pickVideoRange(0);
        EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 99999);
        if (list == 0)
            calc.pickAudioStreams(2);
        else
            calc.pickAudioFormat(1);
        EXPECT_EQ(calc.slider(Calculator::Video).maximum(), 89500) << list;
        EXPECT_EQ(calc.audioStreams(), 2);
        EXPECT_EQ(calc.audioFormat(), 1);
    }
}

// Under the narrow range PCM's maximum still applies, and a position above it drops.
TEST_F(CalculatorTest, PcmUnderTheNarrowRangeDropsAPositionAboveItsMaximum)
{
    VeltSettings s;
    s.videoMax = 2;
    s.videoBitrate = 90000;
    s.lockButton = Calculator::FileSize;
    Start(s);
    ASSERT_EQ(Video(), 90000);
    const int size = Size();
    calc.pickAudioFormat(1);
    EXPECT_EQ(calc.slider(Calculator::Video), SliderRange(15000, 89500, 89500));
    // The size follows: less video, but far more audio.
    EXPECT_GT(Size(), size);
}

}  // namespace
