#include "core/settings/IniSectionWriter.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniWriteError.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace {

// What the calculator and the main window store, with values that are neither the defaults nor
// the values in any of the files below.
void SaveVelt(const QString& path)
{
    IniSectionWriter velt(path, "Velt");
    velt.writeInteger("AudioStreams", 2);
    velt.writeInteger("AudioFormat", 1);
    velt.writeInteger("AudioBitrate", 7);
    velt.writeInteger("VideoBitrate", 20000);
    velt.writeInteger("V-MAX", 2);
    velt.writeInteger("Length", 5400);
    velt.writeInteger("L-MAX", 10800);
    velt.writeInteger("FPS", 30);
    velt.writeInteger("FileSize", 700);
    velt.writeInteger("S-MAX", 9999);
    velt.writeInteger("LockButton", -1);
    velt.save();
}

void SaveMain(const QString& path)
{
    IniSectionWriter main(path, "Main");
    main.writeBool("Slim", true);
    main.writeBool("StayOnTop", false);
    main.writeInteger("Left", -8);
    main.writeInteger("Top", INT_MAX);
    main.save();
}

// ASSERT macros need a void function, so a failed open is only an EXPECT here: the test fails but
// carries on with an empty array.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A failed ASSERT leaves only this helper; the calling test continues.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Where two files first differ, for a failure message that does not print kilobytes of text.
std::string FirstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // The index stops at the first unequal byte, or at the shorter length when one array is the
    // start of the other. "FPS=30" against "FPS=25" gives 4.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // The excerpt starts 20 bytes before the difference, or at 0 when there are fewer, and spans
    // at most 40 bytes. Percent-encoding makes line ends and NUL bytes visible: CR LF shows as
    // %0D%0A.
    const auto around = [at](const QByteArray& bytes) {
        return QByteArray(bytes.mid(std::max<qsizetype>(0, at - 20), 40).toPercentEncoding())
            .toStdString();
    };
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(at) + ": \"" + around(actual) +
           "\" instead of \"" + around(expected) + '"';
}

// --- The same bytes as the writer that stored one key at a time -------------------------------

// Each case is a settings file NAME.ini (none for "missing"), and the files that the earlier
// writer, which read and replaced the file once for every key, left after it stored the
// calculator's section (NAME.after-velt) and then the main window's (NAME.after-main) with the
// values of SaveVelt and SaveMain. Those files were made with that writer and are kept as they
// came out of it: the section writer must leave exactly the same bytes, quirks included (a file
// without any line end gets "\n" after its first new key, and after the later ones the line end
// that its first line has by then).
const char* const kGoldenCases[] = {
    "missing",
    "empty",
    "written-by-the-program",
    "every-value-in-hexadecimal",
    "padded-with-comments",
    "crlf-line-ends",
    "crlf-some-keys-missing",
    "first-line-crlf-then-lf",
    "first-line-lf-then-crlf",
    "lone-cr-after-a-comment",
    "only-a-lone-cr",
    "one-line-without-line-end",
    "section-line-without-line-end",
    "section-line-ending-in-lone-cr",
    "main-line-ending-in-lone-cr",
    "last-key-without-line-end",
    "last-key-ending-in-lone-cr",
    "main-last-without-line-end",
    "byte-order-mark-only",
    "byte-order-mark-and-main",
    "byte-order-mark-crlf",
    "main-first-some-keys-in-odd-order",
    "sections-and-keys-twice",
    "blanks-around-names",
    "comments-and-odd-lines-in-the-section",
    "comments-only-without-blank-line",
    "ends-with-two-blank-lines",
    "keys-before-any-section",
    "sections-without-keys",
    "names-that-only-start-alike",
    "section-line-with-text-after",
    "values-that-are-no-numbers",
    "binary-junk",
    "nul-bytes-and-lone-crs",
    "a-very-long-line",
};

// The folder is a string literal that the build must define, joined to the slash at compile time.
// An empty name yields the folder itself, which the listing test below relies on.
QString GoldenFile(const QString& name)
{
    return QStringLiteral(VELT_INI_SECTIONS_DIR "/") + name;
}

class GoldenFileTest : public ::testing::TestWithParam<const char*> {
  protected:
    QTemporaryDir m_dir;
};

TEST_P(GoldenFileTest, EachSectionLeavesTheBytesThatKeyByKeyWritesLeft)
{
    const QString name = QString::fromUtf8(GetParam());
    const QString path = m_dir.filePath("vantor-velt.ini");
    // Without an input file the save starts from no file at all, as for "missing". The two result
    // files are still required.
    if (QFile::exists(GoldenFile(name + ".ini"))) {
        WriteBytes(path, ReadBytes(GoldenFile(name + ".ini")));
    }

    SaveVelt(path);
    const QByteArray afterVelt = ReadBytes(path);
    const QByteArray expectedVelt = ReadBytes(GoldenFile(name + ".after-velt"));
    EXPECT_TRUE(afterVelt == expectedVelt) << FirstDifference(afterVelt, expectedVelt);

    // This save works on the file the first one left, so the second comparison covers both
    // sections together.
    SaveMain(path);
    const QByteArray afterMain = ReadBytes(path);
    const QByteArray expectedMain = ReadBytes(GoldenFile(name + ".after-main"));
    EXPECT_TRUE(afterMain == expectedMain) << FirstDifference(afterMain, expectedMain);
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenFileTest, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "crlf-line-ends" becomes "crlf_line_ends".
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// An input file added without an entry in kGoldenCases would otherwise go untested unnoticed. The
// check for an empty list keeps a wrong folder from passing.
TEST(GoldenFiles, EveryFileThereIsOneOfTheCases)
{
    const QStringList inputs = QDir(GoldenFile({})).entryList({"*.ini"}, QDir::Files);
    ASSERT_FALSE(inputs.isEmpty()) << "no files in " VELT_INI_SECTIONS_DIR;
    QStringList cases;
    for (const char* name : kGoldenCases) cases.append(QString::fromUtf8(name) + ".ini");
    for (const QString& input : inputs) EXPECT_TRUE(cases.contains(input)) << input.toStdString();
}

// --- One read, one write ------------------------------------------------------------------------

class SectionFileTest : public ::testing::Test {
  protected:
    QString Path() const { return m_dir.filePath("vantor-velt.ini"); }

    // Hidden entries are listed too, so a leftover temporary file shows up even if its name starts
    // with a dot.
    QStringList FolderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(SectionFileTest, ASectionIsReadOnceWhenItIsConstructed)
{
    WriteBytes(Path(), "[Velt]\nFPS=30\nLength=$E10\nfps=12\n[Main]\nLeft=5\n");
    const IniSection velt(Path(), "velt");
    QFile::remove(Path());
    EXPECT_EQ(velt.readInteger("FPS", 25), 30);
    EXPECT_EQ(velt.readInteger("length", 1), 3600);
    EXPECT_EQ(velt.readInteger("Left", 7), 7);
    EXPECT_TRUE(velt.readBool("FPS", false));
    EXPECT_FALSE(velt.readBool("Missing", false));
}

// Counts what happens in a folder, as the kernel reports it.
class FolderEvents {
  public:
    // Non-blocking mode lets Read stop once the queue is empty instead of waiting for more events.
    // Events are queued from construction on, so the object must exist before the save it observes
    // and after any setup writes.
    explicit FolderEvents(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                          IN_CREATE | IN_MOVED_TO | IN_MODIFY);
    }
    ~FolderEvents() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    struct Counts {
        int created = 0;
        int renamedInto = 0;
        int modifiedInPlace = 0;  // writes to the settings file itself
    };

    // Reading takes the events out of the queue, so a second call counts only what happened since
    // the first.
    Counts Read(const QByteArray& settingsName) const
    {
        Counts counts;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            // An empty queue makes read return -1, which is the normal way out of the loop.
            if (length <= 0) return counts;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The name is padded with NUL bytes, and building the array from a char pointer
                // stops at the first one. An event without a name has len 0.
                const QByteArray name(event->len ? event->name : "");
                if (event->mask & IN_CREATE) ++counts.created;
                if (event->mask & IN_MOVED_TO) ++counts.renamedInto;
                // The kernel merges identical successive events, so this count tells whether the
                // file was modified, not how many writes were made.
                if ((event->mask & IN_MODIFY) && name == settingsName) ++counts.modifiedInPlace;
                // Records vary in length: a 16-byte header, then len bytes of name with padding.
                // "vantor-velt.ini" takes 15 bytes and a NUL, so the step is 32.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

  private:
    int m_fd;
};

TEST_F(SectionFileTest, ASectionIsStoredByOneTemporaryFileRenamedOverTheFileOnce)
{
    WriteBytes(Path(), QByteArray("; ") + QByteArray(100000, 'x') + "\n[Velt]\nFPS=1\n");
    const FolderEvents events(m_dir.path());
    SaveVelt(Path());
    const FolderEvents::Counts counts = events.Read("vantor-velt.ini");
    EXPECT_EQ(counts.created, 1);
    EXPECT_EQ(counts.renamedInto, 1);
    EXPECT_EQ(counts.modifiedInPlace, 0);
    EXPECT_EQ(IniSection(Path(), "Velt").readInteger("LockButton", 0), -1);
    EXPECT_EQ(FolderEntries(), QStringList{"vantor-velt.ini"});
}

TEST_F(SectionFileTest, NothingTouchesTheFileBeforeSave)
{
    WriteBytes(Path(), "[Velt]\nFPS=1\n");
    IniSectionWriter writer(Path(), "Velt");
    writer.writeInteger("FPS", 30);
    writer.writeBool("Slim", true);
    EXPECT_EQ(ReadBytes(Path()), "[Velt]\nFPS=1\n");
    // What is saved is the file as it is at Save, not as it was when the writer was made.
    WriteBytes(Path(), "; changed meanwhile\n[Velt]\nFPS=2\n");
    writer.save();
    EXPECT_EQ(ReadBytes(Path()), "; changed meanwhile\n[Velt]\nFPS=30\nSlim=1\n");
}

TEST_F(SectionFileTest, AKeyGivenTwiceIsRefused)
{
    IniSectionWriter writer(Path(), "Velt");
    writer.writeInteger("FPS", 30);
    EXPECT_THROW(writer.writeInteger("fps", 25), std::invalid_argument);
    EXPECT_THROW(writer.writeBool("FPS", true), std::invalid_argument);
    EXPECT_THROW(IniSectionWriter(Path(), "Ve]lt"), std::invalid_argument);
    writer.save();
    EXPECT_EQ(ReadBytes(Path()), "[Velt]\nFPS=30\n");
}

TEST_F(SectionFileTest, ATextValueReadsBackAsItWasWritten)
{
    WriteBytes(Path(), "[Velt]\nFPS=1\ncontainer =  mp4 \n[Main]\nLabel=x\n");
    const IniSection before(Path(), "Velt");
    EXPECT_EQ(before.readText("Container"), QByteArray("mp4"));
    EXPECT_EQ(before.readText("Label"), std::nullopt);
    EXPECT_EQ(before.readInteger("Container", 7), 7);

    IniSectionWriter writer(Path(), "Velt");
    writer.writeText("Container", "m2ts");
    writer.writeText("Note", "two words");
    writer.writeText("Empty", "");
    EXPECT_THROW(writer.writeText("CONTAINER", "ts"), std::invalid_argument);
    writer.save();
    EXPECT_EQ(ReadBytes(Path()),
              "[Velt]\nFPS=1\ncontainer =  m2ts \nNote=two words\nEmpty=\n[Main]\nLabel=x\n");
    const IniSection after(Path(), "velt");
    EXPECT_EQ(after.readText("CONTAINER"), QByteArray("m2ts"));
    EXPECT_EQ(after.readText("Note"), QByteArray("two words"));
    EXPECT_EQ(after.readText("Empty"), QByteArray(""));
}

TEST_F(SectionFileTest, ATextValueThatWouldNotReadBackIsRefused)
{
    IniSectionWriter writer(Path(), "Velt");
    for (const QByteArray& value :
         {QByteArray(" mkv"), QByteArray("mkv\t"), QByteArray("a\nb"), QByteArray("a\rb"),
          QByteArray("caf\xc3\xa9"), QByteArray("a\0b", 3)}) {
        SCOPED_TRACE(value.toPercentEncoding().toStdString());
        EXPECT_THROW(writer.writeText("Container", value), std::invalid_argument);
    }
    // A refused value leaves nothing behind.
    writer.writeText("Container", "mkv");
    writer.save();
    EXPECT_EQ(ReadBytes(Path()), "[Velt]\nContainer=mkv\n");
}

TEST_F(SectionFileTest, AFailedSectionWriteLeavesTheFileAsItWasBeforeTheSection)
{
    // Only the last keys would not fit: a writer of one key at a time would have stored the
    // first ones before failing.
    const QByteArray old = "[Velt]\nAudioStreams=1\n; " + QByteArray(4000, 'x') + "\n";
    WriteBytes(Path(), old);
    {
        // Changing AudioStreams from 1 to 2 adds no length. The new lines for AudioFormat and
        // AudioBitrate add 14 and 15 bytes, and VideoBitrate another 19, which makes 48 and passes
        // the 40 bytes of room.
        const FileSizeLimit fullDisk(old.size() + 40);
        EXPECT_THROW(SaveVelt(Path()), IniWriteError);
    }
    EXPECT_TRUE(ReadBytes(Path()) == old) << FirstDifference(ReadBytes(Path()), old);
    EXPECT_EQ(FolderEntries(), QStringList{"vantor-velt.ini"});
}

TEST_F(SectionFileTest, AFileThatCannotBeReadIsNotReplaced)
{
    // A FIFO exists at the path but is no regular file, and its mode allows the owner to read and
    // write. Treating it as a missing file would let the save rename a new file over it, which the
    // last check would catch.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    try {
        SaveMain(Path());
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Unable to write to " + Path());
    }
    EXPECT_FALSE(QFileInfo(Path()).isFile());
}

// --- A folder that takes no new file --------------------------------------------------------

class ReadOnlyFolderTest : public SectionFileTest {
  protected:
    static constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

    // The status is taken after the permissions are set, so it is the state an in-place write has
    // to preserve.
    void SetUp() override
    {
        WriteBytes(Path(), kOld);
        ASSERT_TRUE(QFile::setPermissions(Path(), kOwnerOnly));
        ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &m_before), 0);
    }

    static constexpr const char* kOld = "; mine\n[Velt]\nFPS=0x19\nLength=1\n\n[Main]\nSlim=0\n";
    struct stat m_before {};
};

TEST_F(ReadOnlyFolderTest, AWritableFileIsWrittenInPlaceWithItsPermissions)
{
    QByteArray expected;
    {
        // The same write where the folder allows the usual replacement.
        QTemporaryDir other;
        const QString path = other.filePath("vantor-velt.ini");
        WriteBytes(path, kOld);
        SaveVelt(path);
        SaveMain(path);
        expected = ReadBytes(path);
    }
    {
        // The reference bytes were made in a writable folder, so this part differs only in the
        // route the data takes to disk.
        const ReadOnlyPath folder(m_dir.path());
        if (!folder.Applied()) GTEST_SKIP() << "no way to make a folder read-only here";
        const FolderEvents events(m_dir.path());
        SaveVelt(Path());
        SaveMain(Path());
        const FolderEvents::Counts counts = events.Read("vantor-velt.ini");
        EXPECT_EQ(counts.created, 0);
        EXPECT_EQ(counts.renamedInto, 0);
        // Merged events make an exact number unreliable; one is enough to show the file was
        // written directly.
        EXPECT_GT(counts.modifiedInPlace, 0);
    }
    EXPECT_TRUE(ReadBytes(Path()) == expected) << FirstDifference(ReadBytes(Path()), expected);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &after), 0);
    // A file renamed over the old one would bring its own inode, so an equal number confirms the
    // original file was kept.
    EXPECT_EQ(after.st_ino, m_before.st_ino);
    EXPECT_EQ(after.st_mode, m_before.st_mode);
    EXPECT_EQ(FolderEntries(), QStringList{"vantor-velt.ini"});
}

TEST_F(ReadOnlyFolderTest, AShorterFileIsCutToItsNewLength)
{
    WriteBytes(Path(), "[Main]\nSlim=0x00000000001\nStayOnTop=0x000000000\n");
    const ReadOnlyPath folder(m_dir.path());
    if (!folder.Applied()) GTEST_SKIP() << "no way to make a folder read-only here";
    IniSectionWriter main(Path(), "Main");
    main.writeBool("Slim", true);
    main.writeBool("StayOnTop", false);
    main.save();
    EXPECT_EQ(ReadBytes(Path()), "[Main]\nSlim=1\nStayOnTop=0\n");
}

TEST_F(ReadOnlyFolderTest, AnInPlaceWriteThatFailsPartWayPutsTheOldBytesBack)
{
    const QByteArray old = "[Velt]\n; " + QByteArray(4000, 'x') + "\n";
    WriteBytes(Path(), old);
    const ReadOnlyPath folder(m_dir.path());
    if (!folder.Applied()) GTEST_SKIP() << "no way to make a folder read-only here";
    {
        // The 40 bytes of room run out while the new keys are being added, yet the old content
        // still fits under the limit and can be written back.
        const FileSizeLimit fullDisk(old.size() + 40);
        EXPECT_THROW(SaveVelt(Path()), IniWriteError);
    }
    EXPECT_TRUE(ReadBytes(Path()) == old) << FirstDifference(ReadBytes(Path()), old);
}

TEST_F(ReadOnlyFolderTest, AMissingOrReadOnlyFileStillFails)
{
    const QString missing = m_dir.filePath("missing.ini");
    {
        // A read-only file rules out writing in place and a read-only folder rules out a
        // replacement, so neither route is left. The missing file has nothing to write into and
        // cannot be created.
        const ReadOnlyPath file(Path());
        const ReadOnlyPath folder(m_dir.path());
        if (!file.Applied() || !folder.Applied()) {
            GTEST_SKIP() << "no way to make a file and a folder read-only here";
        }
        EXPECT_THROW(SaveVelt(Path()), IniWriteError);
        EXPECT_THROW(SaveMain(missing), IniWriteError);
    }
    EXPECT_EQ(ReadBytes(Path()), kOld);
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
