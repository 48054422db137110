// The quantities, the section lock and the recalculation.
#include "CalculatorFixture.h"

namespace {

using Calculation = CalculatorTest;

// The size is total bitrate times length, held in bits. Position 15000 is 1.5 * 1048576 = 1572864
// bit/s, which over 3600 s makes 5662310400 bits; at 8388608 bits to the megabyte that is exactly
// 675. Muted audio adds nothing.
TEST_F(Calculation, FileSizeFollowsBitrateAndLength)
{
    VeltSettings s = Muted();
    s.VideoBitrate = 15000;
    s.LockButton = Calculator::FileSize;
    Start(s);
    EXPECT_DOUBLE_EQ(velt.calculator().fileSize(), 5662310400.0);
    EXPECT_EQ(velt.tbFileSize->position(), 675);
    EXPECT_EQ(velt.nseFileSize->text(), QLocale().toString(675));
}

// 700 MB are 5872025600 bits, or 1631118.2 bit/s over 3600 s. The audio takes 128 * 1024 = 131072
// of that and the video gets the rest, 1.430556 Mbps. The slider shows 14305, not 14306: the
// fraction of a step is dropped.
TEST_F(Calculation, VideoBitrateIsWhatTheSizeLeavesAfterTheAudio)
{
    VeltSettings s;
    s.AudioBitrate = 3;  // one MPEG stream of 128 kbps
    s.FileSize = 700;
    s.LockButton = Calculator::Video;
    Start(s);
    EXPECT_NEAR(velt.calculator().totalBitrate(), 1631118.2, 0.05);
    EXPECT_NEAR(velt.calculator().videoBitrate(), 1500046.2, 0.05);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 14305);
    EXPECT_EQ(velt.nseVideoBitrate->text(), "1.4305");
}

// 5872025600 bits at 1572864 bit/s of video plus 131072 of audio last 3446.15 s. The quantity
// keeps its fraction, while the slider and the displays show whole seconds.
TEST_F(Calculation, LengthIsTheSizeOverTheTotalBitrate)
{
    VeltSettings s;
    s.AudioBitrate = 3;
    s.VideoBitrate = 15000;
    s.FileSize = 700;
    s.LockButton = Calculator::Length;
    Start(s);
    EXPECT_NEAR(velt.calculator().length(), 3446.15, 0.005);
    EXPECT_EQ(velt.tbLength->position(), 3446);
    EXPECT_EQ(velt.lbSeconds->text(), "3446");
    EXPECT_EQ(velt.dtpLength->text(), "00:57:26");
}

// The size computed from the start values is a whole 675 MB, so each new lock computes its section
// from the other two and lands on the value already there.
TEST_F(Calculation, MovingTheLockKeepsTheValuesThatFit)
{
    VeltSettings s = Muted();
    s.VideoBitrate = 15000;
    s.LockButton = Calculator::FileSize;
    Start(s);
    QTest::mouseClick(velt.btnBitrate, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15000);
    QTest::mouseClick(velt.btnLength, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Length);
    EXPECT_EQ(velt.tbLength->position(), 3600);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15000);
}

TEST_F(Calculation, LockingShowsInCaptionsColoursAndEnabledControls)
{
    Start(VeltSettings{});
    ASSERT_EQ(velt.calculator().lock(), Calculator::NoSection);

    QTest::mouseClick(velt.btnLength, Qt::LeftButton);
    EXPECT_EQ(velt.btnLength->text(), "=");
    EXPECT_EQ(velt.btnBitrate->text(), "?");
    EXPECT_EQ(velt.btnFileSize->text(), "?");
    EXPECT_EQ(Color(velt.pnLength), lockedColor);
    EXPECT_EQ(Color(velt.pnBRVideo), freeColor);
    EXPECT_EQ(Color(velt.pnFileSize), freeColor);
    EXPECT_FALSE(velt.tbLength->isEnabled());
    EXPECT_FALSE(velt.dtpLength->isEnabled());
    EXPECT_TRUE(velt.tbVideoBitrate->isEnabled());
    EXPECT_TRUE(velt.btnLength->isEnabled());
    // Recomputed at once: 4096 MB at 4.5 Mbps plus 384 kbps of audio.
    EXPECT_EQ(velt.tbLength->position(), 6722);
    // 34359738368 bits at 4718592 + 393216 bit/s last 6721.64 s. The length goes to the nearest
    // second here, unlike the video position, which drops its fraction.
    EXPECT_EQ(velt.lbSeconds->text(), "6722");
}

TEST_F(Calculation, EachLockDisablesItsOwnSectionOnly)
{
    Start(VeltSettings{});
    struct Expect {
        int lock;
        bool video, length, fileSize;
    };
    // Locks 1, 2 and 3 are video, length and file size. 0 locks nothing, and 7, which names no
    // section, must act like 0.
    for (const Expect& e : {Expect{1, false, true, true}, Expect{2, true, false, true},
                            Expect{3, true, true, false}, Expect{0, true, true, true},
                            Expect{7, true, true, true}}) {
        velt.calculator().setLock(e.lock);
        EXPECT_EQ(velt.tbVideoBitrate->isEnabled(), e.video) << e.lock;
        EXPECT_EQ(velt.nseVideoBitrate->isReadOnly(), !e.video) << e.lock;
        EXPECT_EQ(velt.nseVideoBitrate->upDown()->isEnabled(), e.video) << e.lock;
        EXPECT_EQ(velt.tbLength->isEnabled(), e.length) << e.lock;
        EXPECT_EQ(velt.dtpLength->isEnabled(), e.length) << e.lock;
        EXPECT_EQ(velt.tbFileSize->isEnabled(), e.fileSize) << e.lock;
        EXPECT_EQ(velt.nseFileSize->isReadOnly(), !e.fileSize) << e.lock;
        EXPECT_EQ(velt.nseFileSize->upDown()->isEnabled(), e.fileSize) << e.lock;
        EXPECT_EQ(Color(velt.pnBRVideo), e.video ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(Color(velt.pnLength), e.length ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(Color(velt.pnFileSize), e.fileSize ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(velt.btnBitrate->text(), e.video ? "?" : "=");
    }
}

TEST_F(Calculation, UnlockingFreesEverySection)
{
    VeltSettings s;
    s.LockButton = Calculator::FileSize;
    Start(s);
    QTest::mouseClick(velt.btnFileSize, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::NoSection);
    for (QPushButton* b : {velt.btnBitrate, velt.btnLength, velt.btnFileSize})
        EXPECT_EQ(b->text(), "?");
    for (Panel* p : {velt.pnBRVideo, velt.pnLength, velt.pnFileSize}) EXPECT_EQ(Color(p), freeColor);

    // With no lock nothing is computed, so the other two sliders must keep these values when the
    // video moves.
    const int length = velt.tbLength->position();
    const int size = velt.tbFileSize->position();
    UserMoves(velt.tbVideoBitrate, 70000);
    EXPECT_EQ(velt.tbLength->position(), length);
    EXPECT_EQ(velt.tbFileSize->position(), size);
}

TEST_F(Calculation, ALockMovesToAnotherSectionInOneClick)
{
    VeltSettings s;
    s.LockButton = Calculator::Length;
    Start(s);
    QTest::mouseClick(velt.btnBitrate, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    EXPECT_TRUE(velt.tbLength->isEnabled());
    EXPECT_EQ(velt.btnLength->text(), "?");
}

TEST_F(Calculation, NoBitrateAtAllGivesTheShortestLength)
{
    VeltSettings s = Muted();
    s.LockButton = Calculator::Length;
    StartThenMoveVideo(s, 0);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 0);
    EXPECT_EQ(velt.calculator().length(), 0.0);
    EXPECT_EQ(velt.tbLength->position(), 1);
    EXPECT_EQ(velt.lbSeconds->text(), "1");
    EXPECT_EQ(velt.lbSecondsLabel->text(), " second.");
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(Calculation, ADivisionThatFailsIsReportedAndEndsOnlyThatAction)
{
    // A length of zero is left behind by a zero bitrate; computing the video bitrate from it
    // divides by zero.
    VeltSettings s = Muted();
    s.LockButton = Calculator::Length;
    StartThenMoveVideo(s, 0);
    // The lock is set by code, so the division is first reached by the key press below, inside the
    // slider's handler, where the exception becomes a message.
    velt.calculator().setLock(Calculator::Video);
    velt.tbFileSize->setFocus();
    QTest::keyClick(velt.tbFileSize, Qt::Key_Right);
    EXPECT_EQ(errors.Messages(), QStringList{"Floating point division by zero."});
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    // The program goes on: unlocking and moving works again.
    errors.Clear();
    // Clicking the locked section's own button frees it, so the next key press computes nothing
    // from the zero length.
    QTest::mouseClick(velt.btnBitrate, Qt::LeftButton);
    QTest::keyClick(velt.tbFileSize, Qt::Key_Right);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

}  // namespace
