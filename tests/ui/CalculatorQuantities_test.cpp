// The quantities, the section lock and the recalculation.
#include "CalculatorFixture.h"

namespace {

using Calculation = CalculatorTest;

TEST_F(Calculation, FileSizeFollowsBitrateAndLength)
{
    VeltSettings s = Muted();
    s.videoBitrate = 15000;
    s.lockButton = Calculator::FileSize;
    Start(s);
    EXPECT_DOUBLE_EQ(velt.calculator().fileSize(), 5662310400.0);
    EXPECT_EQ(ui.fileSizeSlider->position(), 675);
    EXPECT_EQ(ui.fileSizeField->text(), QLocale().toString(675));
}

TEST_F(Calculation, VideoBitrateIsWhatTheSizeLeavesAfterTheAudio)
{
    VeltSettings s;
    s.audioBitrate = 3;  // one MPEG stream of 128 kbps
    s.fileSize = 700;
    s.lockButton = Calculator::Video;
    Start(s);
    EXPECT_NEAR(velt.calculator().totalBitrate(), 1631118.2, 0.05);
    EXPECT_NEAR(velt.calculator().videoBitrate(), 1500046.2, 0.05);
    EXPECT_EQ(ui.videoSlider->position(), 14305);
    EXPECT_EQ(ui.videoField->text(), "1.4305");
}

TEST_F(Calculation, LengthIsTheSizeOverTheTotalBitrate)
{
    VeltSettings s;
    s.audioBitrate = 3;
    s.videoBitrate = 15000;
    s.fileSize = 700;
    s.lockButton = Calculator::Length;
    Start(s);
    EXPECT_NEAR(velt.calculator().length(), 3446.15, 0.005);
    EXPECT_EQ(ui.lengthSlider->position(), 3446);
    EXPECT_EQ(ui.secondsText->text(), "3446");
    EXPECT_EQ(ui.lengthTime->text(), "00:57:26");
}

// The rule of the values kept is the engine's (Calculator_test); here the lock buttons' clicks
// reach it and the sliders show what it kept.
TEST_F(Calculation, ALockButtonsClickMovesTheLockAndTheSlidersShowTheValuesKept)
{
    VeltSettings s = Muted();
    s.videoBitrate = 15000;
    s.lockButton = Calculator::FileSize;
    Start(s);
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    EXPECT_EQ(ui.videoSlider->position(), 15000);
    QTest::mouseClick(ui.lengthLock, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Length);
    EXPECT_EQ(ui.lengthSlider->position(), 3600);
    EXPECT_EQ(ui.videoSlider->position(), 15000);
}

TEST_F(Calculation, LockingShowsInCaptionsColoursAndEnabledControls)
{
    Start(VeltSettings{});
    ASSERT_EQ(velt.calculator().lock(), Calculator::NoSection);

    QTest::mouseClick(ui.lengthLock, Qt::LeftButton);
    EXPECT_EQ(ui.lengthLock->text(), "=");
    EXPECT_EQ(ui.videoLock->text(), "?");
    EXPECT_EQ(ui.fileSizeLock->text(), "?");
    EXPECT_EQ(Color(ui.lengthSection), lockedColor);
    EXPECT_EQ(Color(ui.videoSection), freeColor);
    EXPECT_EQ(Color(ui.fileSizeSection), freeColor);
    EXPECT_FALSE(ui.lengthSlider->isEnabled());
    EXPECT_FALSE(ui.lengthTime->isEnabled());
    EXPECT_TRUE(ui.videoSlider->isEnabled());
    EXPECT_TRUE(ui.lengthLock->isEnabled());
    // Recomputed at once: 4096 MB at 4.5 Mbps plus 384 kbps of audio.
    EXPECT_EQ(ui.lengthSlider->position(), 6722);
    EXPECT_EQ(ui.secondsText->text(), "6722");
}

TEST_F(Calculation, EachLockDisablesItsOwnSectionOnly)
{
    Start(VeltSettings{});
    struct Expect {
        Calculator::Section lock;
        bool video, length, fileSize;
    };
    // 7: a lock only a hand-edited file holds locks nothing.
    for (const Expect& e : {Expect{Calculator::Video, false, true, true},
                            Expect{Calculator::Length, true, false, true},
                            Expect{Calculator::FileSize, true, true, false},
                            Expect{Calculator::NoSection, true, true, true},
                            Expect{static_cast<Calculator::Section>(7), true, true, true}}) {
        velt.calculator().setLock(e.lock);
        EXPECT_EQ(ui.videoSlider->isEnabled(), e.video) << e.lock;
        EXPECT_EQ(ui.videoField->isReadOnly(), !e.video) << e.lock;
        EXPECT_EQ(ui.videoField->upDown()->isEnabled(), e.video) << e.lock;
        EXPECT_EQ(ui.lengthSlider->isEnabled(), e.length) << e.lock;
        EXPECT_EQ(ui.lengthTime->isEnabled(), e.length) << e.lock;
        EXPECT_EQ(ui.fileSizeSlider->isEnabled(), e.fileSize) << e.lock;
        EXPECT_EQ(ui.fileSizeField->isReadOnly(), !e.fileSize) << e.lock;
        EXPECT_EQ(ui.fileSizeField->upDown()->isEnabled(), e.fileSize) << e.lock;
        EXPECT_EQ(Color(ui.videoSection), e.video ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(Color(ui.lengthSection), e.length ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(Color(ui.fileSizeSection), e.fileSize ? freeColor : lockedColor) << e.lock;
        EXPECT_EQ(ui.videoLock->text(), e.video ? "?" : "=");
    }
}

TEST_F(Calculation, UnlockingFreesEverySection)
{
    VeltSettings s;
    s.lockButton = Calculator::FileSize;
    Start(s);
    QTest::mouseClick(ui.fileSizeLock, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::NoSection);
    for (QPushButton* b : {ui.videoLock, ui.lengthLock, ui.fileSizeLock}) EXPECT_EQ(b->text(), "?");
    for (Panel* p : {ui.videoSection, ui.lengthSection, ui.fileSizeSection})
        EXPECT_EQ(Color(p), freeColor);

    const int length = ui.lengthSlider->position();
    const int size = ui.fileSizeSlider->position();
    UserMoves(ui.videoSlider, 70000);
    EXPECT_EQ(ui.lengthSlider->position(), length);
    EXPECT_EQ(ui.fileSizeSlider->position(), size);
}

TEST_F(Calculation, ALockMovesToAnotherSectionInOneClick)
{
    VeltSettings s;
    s.lockButton = Calculator::Length;
    Start(s);
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    EXPECT_TRUE(ui.lengthSlider->isEnabled());
    EXPECT_EQ(ui.lengthLock->text(), "?");
}

// The shortest length for no bitrate is the engine's rule (Calculator_test); here its one second
// shows in the singular.
TEST_F(Calculation, TheShortestLengthOfNoBitrateShowsAsOneSecond)
{
    VeltSettings s = Muted();
    s.lockButton = Calculator::Length;
    StartThenMoveVideo(s, 0);
    EXPECT_EQ(ui.videoSlider->position(), 0);
    EXPECT_EQ(ui.lengthSlider->position(), 1);
    EXPECT_EQ(ui.secondsText->text(), "1");
    EXPECT_EQ(ui.secondsCaption->text(), " second.");
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(Calculation, ADivisionThatFailsIsReportedAndEndsOnlyThatAction)
{
    // A length of zero is left behind by a zero bitrate; computing the video bitrate from it
    // divides by zero.
    VeltSettings s = Muted();
    s.lockButton = Calculator::Length;
    StartThenMoveVideo(s, 0);
    velt.calculator().setLock(Calculator::Video);
    ui.fileSizeSlider->setFocus();
    QTest::keyClick(ui.fileSizeSlider, Qt::Key_Right);
    EXPECT_EQ(errors.Messages(), QStringList{"Floating point division by zero."});
    EXPECT_EQ(velt.calculator().lock(), Calculator::Video);
    // The program goes on: unlocking and moving works again.
    errors.Clear();
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    QTest::keyClick(ui.fileSizeSlider, Qt::Key_Right);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

}  // namespace
