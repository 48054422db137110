// A locked section whose slider comes to rest at a limit pulls the moved slider back to the value
// that fits that limit; where nothing fits both limits, the chain ends.
#include "VeltFixture.h"

namespace {

struct PullBackCase {
    const char* name;
    VeltSettings start;
    const char* moved;  // objectName of the slider the user moves
    int to;
    // Expected afterwards.
    int video, length, fileSize;
};

VeltSettings State(int streams, int bitrateItem, int video, int length, int fileSize, int lock,
                   int lengthMax = 7200, int fileSizeMax = 5120)
{
    VeltSettings s;
    s.AudioStreams = streams;
    s.AudioBitrate = bitrateItem;
    s.VideoBitrate = video;
    s.Length = length;
    s.LengthMax = lengthMax;
    s.FileSize = fileSize;
    s.FileSizeMax = fileSizeMax;
    s.LockButton = lock;
    return s;
}

class PullBack : public VeltTest, public ::testing::WithParamInterface<PullBackCase> {};

TEST_P(PullBack, EndsWithTheLockedSliderAtItsLimitAndTheMovedOneFitted)
{
    const PullBackCase& c = GetParam();
    Start(c.start);
    UserMoves(velt.pnlMain->findChild<TrackBar*>(c.moved), c.to);
    EXPECT_EQ(velt.tbVideoBitrate->Position(), c.video);
    EXPECT_EQ(velt.tbLength->Position(), c.length);
    EXPECT_EQ(velt.tbFileSize->Position(), c.fileSize);
    EXPECT_EQ(velt.PrefsCalcLock(), c.start.LockButton);
    EXPECT_TRUE(errors.Messages().isEmpty()) << errors.Messages().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PullBack,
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

TEST_F(VeltTest, BothSlidersAtALimitEndTheChainWithTheLockRestored)
{
    // Nine 384 kbps streams over 3 s need more than 1 MB whatever the video does.
    Start(State(9, 9, 15000, 3, 9, 3));
    UserMoves(velt.tbVideoBitrate, 0);
    EXPECT_EQ(velt.tbVideoBitrate->Position(), 0);
    EXPECT_EQ(velt.tbFileSize->Position(), 1);
    EXPECT_EQ(velt.PrefsCalcLock(), TfrmVelt::LockFileSize);
    EXPECT_EQ(velt.btnFileSize->text(), "=");
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(VeltTest, LoweringTheMaximumLengthBelowTheFileLeavesBothAtTheirLimits)
{
    // 5000 MB do not fit into one hour even at the highest video bitrate.
    Start(State(1, 9, 45000, 7200, 5000, 2, 9 * 3600));
    velt.setPrefsLengthMax(3600);
    for (int to : {50000, 10000, 99999}) {
        UserMoves(velt.tbVideoBitrate, to);
        EXPECT_EQ(velt.tbLength->Position(), 3600) << to;
        EXPECT_EQ(velt.tbVideoBitrate->Position(), 99999) << to;
        EXPECT_EQ(velt.PrefsCalcLock(), TfrmVelt::LockLength) << to;
    }
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(VeltTest, AFailureDuringAPullBackRestoresTheLock)
{
    // Video 0 with no audio gives a length of 0 under the length lock; with the file size locked
    // afterwards, its slider rests at 1 MB and any video move pulls back through a division of
    // the size by that zero length.
    StartThenMoveVideo(State(0, 9, 15000, 3600, 700, 0), 0);
    QTest::mouseClick(velt.btnLength, Qt::LeftButton);
    ASSERT_EQ(velt.CalcLength(), 0.0);
    QTest::mouseClick(velt.btnFileSize, Qt::LeftButton);
    ASSERT_EQ(velt.tbFileSize->Position(), 1);
    velt.tbVideoBitrate->setFocus();
    QTest::keyClick(velt.tbVideoBitrate, Qt::Key_Right);
    EXPECT_EQ(errors.Messages(), QStringList{"Floating point division by zero."});
    EXPECT_EQ(velt.PrefsCalcLock(), TfrmVelt::LockFileSize);
    // Still free to recover: unlocking and moving on works.
    errors.Clear();
    QTest::mouseClick(velt.btnFileSize, Qt::LeftButton);
    QTest::keyClick(velt.tbVideoBitrate, Qt::Key_Right);
    EXPECT_EQ(velt.tbVideoBitrate->Position(), 200);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(VeltTest, AUserMoveRunsAtMostFourHandlers)
{
    Start(State(0, 9, 10000, 7200, 900, 3, 7200, 1024));
    int videoRuns = 0;
    int sizeRuns = 0;
    velt.tbVideoBitrate->OnChange = [&](QObject* s) { ++videoRuns; velt.tbVideoBitrateChange(s); };
    velt.tbFileSize->OnChange = [&](QObject* s) { ++sizeRuns; velt.tbFileSizeChange(s); };
    UserMoves(velt.tbVideoBitrate, 20000);
    // The user's move, the size slider stopping at its limit, and the pull-back's video write
    // (the pull-back's own size handler is a direct run).
    EXPECT_EQ(videoRuns, 2);
    EXPECT_EQ(sizeRuns, 1);
}

}  // namespace
