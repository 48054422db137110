#include "core/videofile/listing/VideoFileList.h"
#include "core/videofile/listing/VideoFileKinds.h"

#include "support/QtPrinters.h"
#include "support/UnreadablePath.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first bytes of a few kinds of file, as their type database knows them by.
const QByteArray kMatroska = QByteArray::fromHex(
    "1a45dfa3a3428681010242f7810142f2810442f381"
    "084282886d6174726f736b61");
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
// Packets of 188 bytes, each with its sync byte and a payload-start flag.
const QByteArray kTransportStream = [] {
    constexpr qsizetype kPackets = 8;
    QByteArray packets(188 * kPackets, '\0');
    for (qsizetype i = 0; i < kPackets; ++i) {
        packets[188 * i] = 0x47;
        packets[188 * i + 1] = 0x40;
        packets[188 * i + 3] = 0x10;
    }
    return packets;
}();
const QByteArray kNoKnownType = [] {
    QByteArray bytes;
    for (int i = 0; i < 3 * 37; ++i) bytes.append(char(i * 7 % 256));
    return bytes;
}();
const QByteArray kTranslation =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n</TS>\n";
const QByteArray kText = "Encoded with care.\nSource: the studio master.\n";
const QByteArray kSubRip = "1\n00:00:01,000 --> 00:00:02,000\nHello\n";

// Files are made by their bytes: Qt's classes would spell a name that is not UTF-8 otherwise.
void writeFile(const QByteArray& name, const QByteArray& content = {})
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

class Folder {
  public:
    QByteArray path() const { return QFile::encodeName(m_dir.path()); }
    QByteArray operator/(const QByteArray& entry) const { return path() + '/' + entry; }

  private:
    QTemporaryDir m_dir;
};

QList<QByteArray> leafNames(const QList<QByteArray>& names, const Folder& folder)
{
    QList<QByteArray> leaves;
    for (const QByteArray& name : names) leaves.append(name.mid(folder.path().size() + 1));
    return leaves;
}

QString reasonFor(const VideoFileList& list, const QByteArray& name)
{
    for (const PassedOverFile& file : list.passedOver) {
        if (file.name == name) return file.reason;
    }
    return QStringLiteral("(not passed over)");
}

// --- What is a video file: by name, else by content.

struct KindCase {
    const char* name;
    QByteArray content;
    const char* reason;  // "" for a file that is read
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

class VideoFileKind : public testing::TestWithParam<KindCase> {};

TEST_P(VideoFileKind, OfFile)
{
    const KindCase& c = GetParam();
    Folder folder;
    writeFile(folder / c.name, c.content);
    EXPECT_EQ(VideoFileKinds().noVideoReason(folder / c.name), QString::fromUtf8(c.reason));
}

INSTANTIATE_TEST_SUITE_P(Kinds, VideoFileKind,
                         testing::Values(
                             // The name decides, whatever the bytes: a video name goes to the
                             // reader, which tells the rest.
                             KindCase{"ep1.mkv", kText, ""}, KindCase{"ep1.MP4", {}, ""},
                             KindCase{"clip.webm", {}, ""}, KindCase{"clip.nut", {}, ""},
                             KindCase{"track.flac", {}, ""}, KindCase{"commentary.mka", {}, ""},
                             KindCase{"radio.ogg", {}, ""},
                             KindCase{"ep1.srt", kSubRip, "no video file (subtitles)"},
                             KindCase{"ep1.ass", kSubRip, "no video file (subtitles)"},
                             KindCase{"ep1.idx", {}, "no video file (subtitles)"},
                             KindCase{"ep1.sup", {}, "no video file (subtitles)"},
                             KindCase{"ep1.sub", {}, "no video file (subtitles)"},
                             KindCase{"season.nfo", kMatroska, "no video file (text)"},
                             KindCase{"notes.txt", {}, "no video file (text)"},
                             KindCase{"cover.jpg", kMatroska, "no video file (picture)"},
                             KindCase{"season.m3u", {}, "no video file (playlist)"},
                             KindCase{"season.pls", {}, "no video file (playlist)"},
                             KindCase{"manual.pdf", {}, "no video file (PDF document)"},
                             // A name that says nothing: the first bytes decide.
                             KindCase{"episode one", kMatroska, ""},
                             KindCase{"README", kText, "no video file (text)"},
                             KindCase{"folder", kJpeg, "no video file (picture)"},
                             KindCase{"blob", kNoKnownType, "no video file (unknown)"},
                             // A name of two types: the bytes choose between them.
                             KindCase{"ep1.ts", kTransportStream, ""},
                             KindCase{"calculator_de.ts", kTranslation, "no video file (text)"},
                             KindCase{"damaged.ts", kNoKnownType, ""}));

// --- A folder.

TEST(VideoFileList, FolderListsItsVideosInNaturalOrderAndPassesOverTheRest)
{
    Folder folder;
    for (const char* name : {"ep10.mkv", "ep2.mkv", "Ep1.mkv", "ep3.mp4", "theme.flac"})
        writeFile(folder / name);
    writeFile(folder / "ep1.srt", kSubRip);
    writeFile(folder / "notes", kText);
    writeFile(folder / ".hidden.mkv");
    ASSERT_EQ(::mkdir((folder / "extras").constData(), 0755), 0);
    writeFile(folder / "extras/making-of.mkv");
    ASSERT_EQ(::mkfifo((folder / "pipe.mkv").constData(), 0644), 0);

    const VideoFileList list = listVideoFiles({folder.path()});
    const QList<QByteArray> expected{"Ep1.mkv", "ep2.mkv", "ep3.mp4", "ep10.mkv", "theme.flac"};
    EXPECT_EQ(leafNames(list.files, folder), expected);
    ASSERT_EQ(list.passedOver.size(), 4);
    EXPECT_EQ(reasonFor(list, folder / "ep1.srt"), QStringLiteral("no video file (subtitles)"));
    EXPECT_EQ(reasonFor(list, folder / "notes"), QStringLiteral("no video file (text)"));
    EXPECT_EQ(reasonFor(list, folder / "extras"), QStringLiteral("a folder inside a folder"));
    // A pipe is never opened: it would block the listing until someone writes to it.
    EXPECT_EQ(reasonFor(list, folder / "pipe.mkv"), QStringLiteral("not an ordinary file"));
    EXPECT_EQ(list.leftOut, 0);
}

TEST(VideoFileList, NamedFilesAreReadAsGivenAndFoldersInTheirPlace)
{
    Folder folder;
    ASSERT_EQ(::mkdir((folder / "season").constData(), 0755), 0);
    writeFile(folder / "season/b.mkv");
    writeFile(folder / "season/a.mkv");
    writeFile(folder / "z.txt", kText);
    const QByteArray missing = folder / "gone.mkv";

    const VideoFileList list =
        listVideoFiles({folder / "z.txt", folder / "season/", missing, "/dev/null"});
    const QList<QByteArray> expected{folder / "z.txt", folder / "season/a.mkv",
                                     folder / "season/b.mkv", missing, "/dev/null"};
    EXPECT_EQ(list.files, expected);
    EXPECT_TRUE(list.passedOver.isEmpty());
}

TEST(VideoFileList, NamesThatAreNoUtf8KeepTheirBytes)
{
    Folder folder;
    const QByteArray odd = "ep\xff\xfe 1.mkv";
    const QByteArray latin = "\xe9t\xe9.mkv";  // Latin-1, as an old disc's files are named
    const QByteArray dash = "-ep 2\n.mkv";
    for (const QByteArray& name : {odd, latin, dash}) writeFile(folder / name);
    writeFile(folder / "\xff notes", kText);

    const VideoFileList list = listVideoFiles({folder.path()});
    EXPECT_EQ(leafNames(list.files, folder), (QList<QByteArray>{dash, odd, latin}));
    for (const QByteArray& name : list.files) {
        struct stat status {};
        EXPECT_EQ(::stat(name.constData(), &status), 0) << name.toHex().constData();
    }
    ASSERT_EQ(list.passedOver.size(), 1);
    EXPECT_EQ(list.passedOver[0].name, folder / "\xff notes");
}

// --- The same file twice.

TEST(VideoFileList, AFileMetTwiceIsReadOnce)
{
    Folder folder;
    ASSERT_EQ(::mkdir((folder / "season").constData(), 0755), 0);
    writeFile(folder / "season/ep1.mkv");
    writeFile(folder / "season/ep2.mkv");
    ASSERT_EQ(::symlink("ep1.mkv", (folder / "season/ep1 link.mkv").constData()), 0);
    ASSERT_EQ(::link((folder / "season/ep2.mkv").constData(),
                     (folder / "ep2 copy.mkv").constData()),
              0);
    ASSERT_EQ(::symlink("season", (folder / "season link").constData()), 0);
    const QByteArray ep1 = folder / "season/ep1.mkv";

    const VideoFileList list =
        listVideoFiles({ep1, ep1, folder / "season", folder / "ep2 copy.mkv",
                        folder / "season link", folder / "gone.mkv", folder / "gone.mkv"});
    EXPECT_EQ(list.files, (QList<QByteArray>{ep1, folder / "season/ep2.mkv", folder / "gone.mkv"}));
    EXPECT_EQ(reasonFor(list, ep1), QStringLiteral("named twice"));
    EXPECT_EQ(reasonFor(list, folder / "season/ep1 link.mkv"),
              QStringLiteral("the same file as ep1.mkv"));
    EXPECT_EQ(reasonFor(list, folder / "ep2 copy.mkv"), QStringLiteral("the same file as ep2.mkv"));
    EXPECT_EQ(reasonFor(list, folder / "season link"), QStringLiteral("the same folder as season"));
    EXPECT_EQ(reasonFor(list, folder / "gone.mkv"), QStringLiteral("named twice"));
    EXPECT_EQ(list.passedOver.size(), 6);
}

// A name spelled another way is the same name: "named twice", never "the same file as" itself.
struct SpellingCase {
    const char* name;
    const char* first;
    const char* second;
};

void PrintTo(const SpellingCase& c, std::ostream* os)
{
    *os << c.name;
}

class NamedTwice : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(NamedTwice, ASecondSpellingOfANameIsNamedTwice)
{
    Folder folder;
    ASSERT_EQ(::mkdir((folder / "S01").constData(), 0755), 0);
    writeFile(folder / "S01/Episode 1.mkv");
    for (const bool exists : {true, false}) {
        const QByteArray base = exists ? folder.path() : folder / "gone";
        const QByteArray first = base + '/' + GetParam().first;
        const QByteArray second = base + '/' + GetParam().second;
        const VideoFileList list = listVideoFiles({first, second});
        EXPECT_EQ(list.files, QList<QByteArray>{first}) << exists;
        EXPECT_EQ(reasonFor(list, second), QStringLiteral("named twice")) << exists;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, NamedTwice,
    ::testing::Values(SpellingCase{"DotStep", "S01/./Episode 1.mkv", "S01/Episode 1.mkv"},
                      SpellingCase{"DoubledSlash", "S01/Episode 1.mkv", "S01//Episode 1.mkv"},
                      SpellingCase{"UpAndBack", "S01/../S01/Episode 1.mkv", "./S01/Episode 1.mkv"},
                      SpellingCase{"NotUtf8", "S01/../S01/\xe9t\xe9.mkv", "S01/\xe9t\xe9.mkv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoFileList, ASecondNameWithTheSameFileNameIsToldByItsPath)
{
    Folder folder;
    ASSERT_EQ(::mkdir((folder / "S01").constData(), 0755), 0);
    ASSERT_EQ(::mkdir((folder / "S02").constData(), 0755), 0);
    writeFile(folder / "S01/Episode 1.mkv");
    ASSERT_EQ(::link((folder / "S01/Episode 1.mkv").constData(),
                     (folder / "S02/Episode 1.mkv").constData()),
              0);
    const VideoFileList list =
        listVideoFiles({folder / "S01/Episode 1.mkv", folder / "S02/Episode 1.mkv"});
    EXPECT_EQ(reasonFor(list, folder / "S02/Episode 1.mkv"),
              QStringLiteral("the same file as ") +
                  QString::fromLocal8Bit(folder / "S01/Episode 1.mkv"));
}

// --- Links.

TEST(VideoFileList, LinksAreFollowedButNeverRoundInALoop)
{
    Folder folder;
    Folder elsewhere;
    writeFile(elsewhere / "film.mkv");
    ASSERT_EQ(::mkdir((folder / "set").constData(), 0755), 0);
    const QByteArray set = folder / "set";
    ASSERT_EQ(::symlink((elsewhere / "film.mkv").constData(), (set + "/film.mkv").constData()), 0);
    ASSERT_EQ(::symlink("nowhere.mkv", (set + "/dangling.mkv").constData()), 0);
    ASSERT_EQ(::symlink("loop b", (set + "/loop a").constData()), 0);
    ASSERT_EQ(::symlink("loop a", (set + "/loop b").constData()), 0);
    ASSERT_EQ(::symlink("..", (set + "/up").constData()), 0);
    ASSERT_EQ(::symlink(".", (set + "/self").constData()), 0);

    const VideoFileList list = listVideoFiles({set});
    EXPECT_EQ(list.files, QList<QByteArray>{set + "/film.mkv"});
    EXPECT_EQ(reasonFor(list, set + "/dangling.mkv"), QStringLiteral("a link that leads nowhere"));
    EXPECT_EQ(reasonFor(list, set + "/loop a"), QStringLiteral("a loop of links"));
    EXPECT_EQ(reasonFor(list, set + "/loop b"), QStringLiteral("a loop of links"));
    EXPECT_EQ(reasonFor(list, set + "/up"), QStringLiteral("a folder inside a folder"));
    EXPECT_EQ(reasonFor(list, set + "/self"), QStringLiteral("a folder inside a folder"));
}

// --- What may not be read.

TEST(VideoFileList, AFolderThatMayNotBeReadIsPassedOver)
{
    Folder folder;
    ASSERT_EQ(::mkdir((folder / "locked").constData(), 0755), 0);
    writeFile(folder / "locked/ep1.mkv");
    writeFile(folder / "ep2.mkv");
    const UnreadablePath locked(folder / "locked");
    if (!locked.Applied()) GTEST_SKIP() << "read access cannot be taken away here";

    const VideoFileList list = listVideoFiles({folder / "locked", folder / "ep2.mkv"});
    EXPECT_EQ(list.files, QList<QByteArray>{folder / "ep2.mkv"});
    EXPECT_EQ(reasonFor(list, folder / "locked"), QStringLiteral("a folder that may not be read"));
}

TEST(VideoFileList, AFileWhoseTypeCannotBeReadIsPassedOver)
{
    Folder folder;
    writeFile(folder / "ep1", kMatroska);
    writeFile(folder / "ep2.mkv", kMatroska);
    const UnreadablePath first(folder / "ep1");
    const UnreadablePath second(folder / "ep2.mkv");
    if (!first.Applied() || !second.Applied()) GTEST_SKIP() << "read access cannot be taken away";

    const VideoFileList list = listVideoFiles({folder.path()});
    // The name says what ep2.mkv is: the reader tells the user it may not be read.
    EXPECT_EQ(list.files, QList<QByteArray>{folder / "ep2.mkv"});
    EXPECT_EQ(reasonFor(list, folder / "ep1"), QStringLiteral("cannot be read"));
}

// --- The limit.

TEST(VideoFileList, TakesAtMostTheLimitFromAllNamesAndCountsTheRest)
{
    Folder first;
    Folder second;
    for (const char* name : {"a1.mkv", "a2.mkv", "a3.mkv"}) writeFile(first / name);
    for (const char* name : {"b1.mkv", "b2.mkv", "b.txt"}) writeFile(second / name, kText);

    const VideoFileList list = listVideoFiles({first.path(), second.path(), "/dev/null"}, 4);
    EXPECT_EQ(list.files, (QList<QByteArray>{first / "a1.mkv", first / "a2.mkv", first / "a3.mkv",
                                             second / "b1.mkv"}));
    EXPECT_EQ(list.leftOut, 2);
    EXPECT_EQ(reasonFor(list, second / "b.txt"), QStringLiteral("no video file (text)"));
}

TEST(VideoFileList, ATenThousandFileFolderListsItsFirstThousandQuickly)
{
    Folder folder;
    for (int i = 10000; i >= 1; --i)
        writeFile(folder / QByteArray("clip ") + QByteArray::number(i) + ".mkv");
    for (int i = 1; i <= 100; ++i)
        writeFile(folder / QByteArray("clip ") + QByteArray::number(i) + ".txt");

    QElapsedTimer timer;
    timer.start();
    const VideoFileList list = listVideoFiles({folder.path()});
    const qint64 elapsed = timer.elapsed();
    RecordProperty("milliseconds", int(elapsed));

    ASSERT_EQ(list.files.size(), 1000);
    EXPECT_EQ(list.files.first(), folder / "clip 1.mkv");
    EXPECT_EQ(list.files.last(), folder / "clip 1000.mkv");
    EXPECT_EQ(list.leftOut, 9000);
    EXPECT_EQ(list.passedOver.size(), 100);
    // About 50 ms here; the bound only catches a listing that grows out of proportion.
    EXPECT_LT(elapsed, 5000);
}

}  // namespace
