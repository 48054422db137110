// A locked section whose slider comes to rest at a limit pulls the moved slider back to the value
// that fits that limit; where nothing fits both limits, the chain ends.
#include "CalculatorFixture.h"
#include "support/VeltStates.h"

namespace {

struct PullBackCase {
    const char* name;
    VeltSettings start;
    const char* moved;  // objectName of the slider the user moves
    int to;
    // Expected afterwards.
    int video, length, fileSize;
};

class pullBack : public CalculatorTest, public ::testing::WithParamInterface<PullBackCase> {};

TEST_P(pullBack, EndsWithTheLockedSliderAtItsLimitAndTheMovedOneFitted)
{
    const PullBackCase& c = GetParam();
    Start(c.start);
    UserMoves(velt.pnlMain->findChild<Slider*>(c.moved), c.to);
    EXPECT_EQ(velt.tbVideoBitrate->position(), c.video);
    EXPECT_EQ(velt.tbLength->position(), c.length);
    EXPECT_EQ(velt.tbFileSize->position(), c.fileSize);
    EXPECT_EQ(velt.lock(), c.start.LockButton);
    EXPECT_TRUE(errors.Messages().isEmpty()) << errors.Messages().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Examples, pullBack,
    ::testing::Values(
        // File size locked at most 1024 MB, 7200 s, muted, 900 MB at 1.0000 Mbps.
        PullBackCase{"SizeAtItsMaximum", State(0, 9, 10000, 7200, 900, 3, 7200, 1024),
                     "tbVideoBitrate", 20000, 11377, 7200, 1024},
        // Length locked at most 3600 s, muted, 700 MB at 2.0000 Mbps (2800 s).
        PullBackCase{"LengthAtItsMaximum", State(0, 9, 20000, 2800, 700, 2, 3600),
                     "tbVideoBitrate", 10000, 15555, 3600, 700},
        // Video locked, 700 MB with one 128 kbps stream: 100 s would need far over 10 Mbps.
        PullBackCase{"VideoAtItsMaximum", State(1, 3, 15000, 3600, 700, 1), "tbLength", 100,
                     99999, 553, 700},
        // File size locked, one 384 kbps stream, 1.5000 Mbps for 10 s (2 MB).
        PullBackCase{"SizeAtItsMinimum", State(1, 9, 15000, 10, 2, 3), "tbLength", 3, 15000, 4,
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, BothSlidersAtALimitEndTheChainWithTheLockRestored)
{
    // Nine 384 kbps streams over 3 s need more than 1 MB whatever the video does.
    Start(State(9, 9, 15000, 3, 9, 3));
    UserMoves(velt.tbVideoBitrate, 0);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 0);
    EXPECT_EQ(velt.tbFileSize->position(), 1);
    EXPECT_EQ(velt.lock(), CalculatorPanel::LockFileSize);
    EXPECT_EQ(velt.btnFileSize->text(), "=");
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(CalculatorTest, LoweringTheMaximumLengthBelowTheFileLeavesBothAtTheirLimits)
{
    // 5000 MB do not fit into one hour even at the highest video bitrate.
    Start(State(1, 9, 45000, 7200, 5000, 2, 9 * 3600));
    velt.setLengthMax(3600);
    for (int to : {50000, 10000, 99999}) {
        UserMoves(velt.tbVideoBitrate, to);
        EXPECT_EQ(velt.tbLength->position(), 3600) << to;
        EXPECT_EQ(velt.tbVideoBitrate->position(), 99999) << to;
        EXPECT_EQ(velt.lock(), CalculatorPanel::LockLength) << to;
    }
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(CalculatorTest, AFailureDuringAPullBackRestoresTheLock)
{
    // File size locked at its 1024 MB maximum: moving the video up pulls it back, and the
    // pull-back's write of the video slider fails.
    Start(State(0, 9, 10000, 7200, 900, 3, 7200, 1024));
    int videoRuns = 0;
    velt.tbVideoBitrate->onChanged = [&] {
        if (++videoRuns == 2) throw FloatingPointError("Floating point division by zero");
        velt.onVideoSliderChanged();
    };
    velt.tbVideoBitrate->setFocus();
    velt.tbVideoBitrate->setSliderPosition(20000);  // a drag, reported through the control
    EXPECT_EQ(videoRuns, 2);
    EXPECT_EQ(errors.Messages(), QStringList{"Floating point division by zero."});
    EXPECT_EQ(velt.lock(), CalculatorPanel::LockFileSize);
    EXPECT_EQ(velt.btnFileSize->text(), "=");
    // Nothing is left half-done: the next move pulls back as ever.
    errors.Clear();
    velt.tbVideoBitrate->onChanged = [this] { velt.onVideoSliderChanged(); };
    UserMoves(velt.tbVideoBitrate, 30000);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 11377);
    EXPECT_EQ(velt.tbFileSize->position(), 1024);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(CalculatorTest, WhereNothingFitsTheMovedSectionKeepsWhatItsSliderShows)
{
    Start(State(9, 9, 15000, 3, 9, 3));
    UserMoves(velt.tbVideoBitrate, 0);
    // The size would need a negative video bitrate; the video stays at what its slider shows.
    EXPECT_EQ(velt.videoBitrate(), 0.0);
    EXPECT_EQ(velt.fileSize(), 8.0 * 1048576);
}

TEST_F(CalculatorTest, ASectionThatIsNoLongerComputedKeepsWhatItsSliderShows)
{
    // 1024 MB over two hours is 1.1377 Mbps, below the narrow range's 1.5000.
    VeltSettings s = State(0, 9, 15000, 7200, 1024, 0, 7200, 1024);
    s.VideoMax = 2;
    Start(s);
    QTest::mouseClick(velt.btnBitrate, Qt::LeftButton);
    EXPECT_EQ(velt.tbVideoBitrate->position(), 15000);
    EXPECT_NEAR(velt.videoBitrate(), 1193046.5, 0.5);  // computed, while locked
    QTest::mouseClick(velt.btnFileSize, Qt::LeftButton);
    EXPECT_EQ(velt.videoBitrate(), 1.5 * 1048576);
    // 1.5 Mbps for two hours would be 1350 MB: the size stops at its maximum.
    EXPECT_EQ(velt.tbFileSize->position(), 1024);
    EXPECT_DOUBLE_EQ(velt.fileSize(), 1.5 * 1048576 * 7200);
}

TEST_F(CalculatorTest, AUserMoveRunsAtMostFourHandlers)
{
    Start(State(0, 9, 10000, 7200, 900, 3, 7200, 1024));
    int videoRuns = 0;
    int sizeRuns = 0;
    velt.tbVideoBitrate->onChanged = [&] { ++videoRuns; velt.onVideoSliderChanged(); };
    velt.tbFileSize->onChanged = [&] { ++sizeRuns; velt.onFileSizeSliderChanged(); };
    UserMoves(velt.tbVideoBitrate, 20000);
    // The user's move, the size slider stopping at its limit, and the pull-back's video write
    // (the pull-back's own size handler is a direct run).
    EXPECT_EQ(videoRuns, 2);
    EXPECT_EQ(sizeRuns, 1);
}

}  // namespace
