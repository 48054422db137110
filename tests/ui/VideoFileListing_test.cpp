// The listing in its own process: the real lister gives what the listing gives in-process, on a
// folder of hostile entries; a lister that hangs, breaks down or is missing costs only the name
// it was at. And the helper processes under it: their ends, their output, and a helper stopped
// while it runs, killed and reaped later without anyone waiting.
#include "core/videofile/listing/VideoFileListing.h"
#include "core/process/HelperProcess.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class VideoFileListingTest : public testing::Test {
  protected:
    VideoFileList List(VideoFileListing& listing, const QList<QByteArray>& names)
    {
        QSignalSpy finished(&listing, &VideoFileListing::finished);
        listing.list(names);
        EXPECT_TRUE(finished.wait(20000));
        return finished.isEmpty() ? VideoFileList{}
                                  : finished.first().first().value<VideoFileList>();
    }

    // A lister of the test's own: a shell script given the limit and the names in hexadecimal.
    QString FakeLister(const QByteArray& script)
    {
        QString path = m_folder.filePath("vantor-velt-list");
        WriteFile(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(m_folder.filePath(name)); }

    QTemporaryDir m_folder;
};

TEST_F(VideoFileListingTest, TheListerGivesWhatTheListingGivesOnHostileEntries)
{
    QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkdir("season"));
    for (const char* name : {"ep2.mkv", "ep10.mkv", "notes.txt", ".hidden.mkv", "episode3"})
        WriteFile(m_folder.filePath(QStringLiteral("season/") + name), "not much");
    const QByteArray season = Path("season");
    ASSERT_EQ(::mkfifo(season + "/pipe.mkv", 0600), 0);
    ASSERT_EQ(::symlink("loop.mkv", season + "/loop.mkv"), 0);
    ASSERT_EQ(::symlink("/dev/zero", season + "/zero.mkv"), 0);
    ASSERT_EQ(::symlink("/proc/self/status", season + "/status.mkv"), 0);
    ASSERT_EQ(::symlink("nowhere", season + "/gone.mkv"), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = season + "/socket.mkv";
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QList<QByteArray> names{season, season, Path("missing.mkv"), season + "/ep2.mkv"};

    VideoFileListing listing(QStringLiteral(VELT_LISTER));
    const VideoFileList listed = List(listing, names);
    const VideoFileList expected = listVideoFiles(names);
    ::close(sock);
    EXPECT_EQ(listed.files, expected.files);
    ASSERT_EQ(listed.passedOver.size(), expected.passedOver.size());
    for (qsizetype i = 0; i < expected.passedOver.size(); ++i) {
        EXPECT_EQ(listed.passedOver[i].name, expected.passedOver[i].name);
        EXPECT_EQ(listed.passedOver[i].reason, expected.passedOver[i].reason);
    }
    EXPECT_EQ(listed.leftOut, expected.leftOut);
    EXPECT_GE(expected.passedOver.size(), 7) << "the folder's hostile entries are passed over";
}

// Lists each name as a file of its own, except the one named HANG, where it goes silent, and
// GARBAGE, where it writes what no lister writes (the names come in hexadecimal).
const QByteArray kListsEachName =
    "shift; i=0; echo 'vantor-velt-list 1'\n"
    "for name in \"$@\"; do echo \"named $i\"; i=$((i+1))\n"
    "  case $name in\n"
    "    " +
    QByteArray("HANG").toHex() +
    ") exec sleep 60;;\n"
    "    " +
    QByteArray("GARBAGE").toHex() +
    ") echo 'file zz'; exit 0;;\n"
    "    *) echo \"file $name\";; esac\n"
    "done; echo 'left 0'; echo end\n";

TEST_F(VideoFileListingTest, AListerThatGoesSilentOrWritesGarbageCostsOnlyItsName)
{
    VideoFileListing listing(FakeLister(kListsEachName));
    listing.setTimeLimit(std::chrono::milliseconds(300), std::chrono::seconds(30));
    const QList<QByteArray> names{"a.mkv", "HANG", "b.mkv", "GARBAGE", "c.mkv"};
    const VideoFileList listed = List(listing, names);
    EXPECT_EQ(listed.files, (QList<QByteArray>{"a.mkv", "b.mkv", "c.mkv"}));
    ASSERT_EQ(listed.passedOver.size(), 2);
    EXPECT_EQ(listed.passedOver[0].name, "HANG");
    EXPECT_EQ(listed.passedOver[0].reason, QStringLiteral("does not answer"));
    EXPECT_EQ(listed.passedOver[1].name, "GARBAGE");
    EXPECT_EQ(listed.passedOver[1].reason, QStringLiteral("could not be listed"));
}

TEST_F(VideoFileListingTest, AMissingListerIsTold)
{
    VideoFileListing listing(m_folder.filePath("vantor-velt-list"));
    QSignalSpy missing(&listing, &VideoFileListing::listerMissing);
    QSignalSpy finished(&listing, &VideoFileListing::finished);
    listing.list({"a.mkv"});
    EXPECT_TRUE(missing.isEmpty()) << "told from the event loop";
    ASSERT_TRUE(missing.wait(5000));
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(listing.isListing());
}

TEST_F(VideoFileListingTest, NoNamesAreListedFromTheEventLoopAsAnyOthers)
{
    VideoFileListing listing(m_folder.filePath("vantor-velt-list"));
    QSignalSpy finished(&listing, &VideoFileListing::finished);
    listing.list({});
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(5000));
    const auto listed = finished.first().first().value<VideoFileList>();
    EXPECT_TRUE(listed.files.isEmpty() && listed.passedOver.isEmpty());
}

TEST_F(VideoFileListingTest, ACancelledListingReportsNothing)
{
    VideoFileListing listing(FakeLister(kListsEachName));
    QSignalSpy finished(&listing, &VideoFileListing::finished);
    listing.list({"HANG"});
    listing.cancel();
    EXPECT_FALSE(listing.isListing());
    QTest::qWait(200);
    EXPECT_TRUE(finished.isEmpty());
}

struct Ending {
    QByteArray script;
    int exitCode;
    bool crashed;
};

class HelperEnd : public testing::TestWithParam<Ending> {};

TEST_P(HelperEnd, IsToldWithAllItsOutput)
{
    HelperProcess helper;
    QSignalSpy finished(&helper, &HelperProcess::finished);
    QByteArray output;
    QObject::connect(&helper, &HelperProcess::readyRead, &helper,
                     [&] { output += helper.readAll(); });
    QObject::connect(&helper, &HelperProcess::finished, &helper,
                     [&] { output += helper.readAll(); });
    helper.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QString::fromLatin1(GetParam().script)});
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().at(0).toInt(), GetParam().exitCode);
    EXPECT_EQ(finished.first().at(1).toBool(), GetParam().crashed);
    EXPECT_EQ(output.size(), 1 << 20) << "every byte written before it ended";
    EXPECT_FALSE(helper.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Ends, HelperEnd,
                         testing::Values(Ending{"head -c 1048576 /dev/zero", 0, false},
                                         Ending{"head -c 1048576 /dev/zero; exit 3", 3, false},
                                         Ending{"head -c 1048576 /dev/zero; kill -SEGV $$", -1,
                                                true}));

TEST(HelperProcess, StoppedWhileRunningItIsKilledAndReapedWithoutAWait)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("pid");
    pid_t pid = 0;
    {
        HelperProcess helper;
        QSignalSpy finished(&helper, &HelperProcess::finished);
        helper.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("echo $$ > '%1'; exec sleep 60").arg(pidFile)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 10000));
        QFile file(pidFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pid = pid_t(file.readAll().trimmed().toInt());
        ASSERT_TRUE(helper.isRunning());
        helper.stop();
        EXPECT_FALSE(helper.isRunning());
        QTest::qWait(100);
        EXPECT_TRUE(finished.isEmpty()) << "nothing more is told of a helper let go";
        helper.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("exec sleep 60")});
    }  // destroyed while its second helper runs
    // The kill was sent at once; the reaping comes from the event loop once it has ended.
    EXPECT_TRUE(QTest::qWaitFor([pid] { return ::kill(pid, 0) != 0; }, 10000));
}

TEST(HelperProcess, AProgramThatIsNotThereIsToldFromTheEventLoop)
{
    HelperProcess helper;
    QSignalSpy failed(&helper, &HelperProcess::failedToStart);
    helper.start(QStringLiteral("/nonexistent/vantor-velt-list"), {});
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(failed.wait(5000));
    EXPECT_FALSE(helper.isRunning());
}

}  // namespace
