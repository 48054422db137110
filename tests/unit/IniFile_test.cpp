#include "support/IniFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// Stands for "no usable value". No case in the tables holds this number in its file, so getting it
// back can only mean that the default was used.
constexpr int kDefault = 4242;

class IniFileTest : public ::testing::Test {
  protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QString Path() const { return PathOf("velt.ini"); }

    void WriteRaw(const std::string& bytes) const { WriteRawTo(Path(), bytes); }

    // Takes a std::string and its size, so NUL bytes inside the text reach the file. A failed
    // ASSERT leaves only this helper, not the test that called it.
    static void WriteRawTo(const QString& path, const std::string& bytes)
    {
        QFile file(path);
        // Opened without text mode, so line ends are stored exactly as given on each platform.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    std::string ReadRaw() const
    {
        QFile file(Path());
        // Not an ASSERT, since that would need a function returning void; after a failure the
        // result is simply empty.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    // Each test gets a new fixture and with it an empty folder, so no file carries over from one
    // case to the next.
    QTemporaryDir m_dir;
};

// --- The whole-number rule -----------------------------------------------------------------

struct NumberCase {
    // A std::string rather than a char pointer, so that a value may contain a NUL byte.
    std::string value;
    int expected;
};

// Test names carry the value, so control and non-ASCII bytes are spelled out.
std::string Escaped(const std::string& bytes)
{
    std::string text;
    // Going through unsigned char keeps bytes from 0x80 up positive; as a negative char, the shift
    // below would give an index outside the digits.
    for (unsigned char c : bytes) {
        // The backslash is escaped too, so that a literal \x41 in a value cannot be mistaken for
        // an escaped byte.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            text += "\\x";
            // High half first: byte 0xD9 becomes \xD9.
            text += digits[c >> 4];
            text += digits[c & 0xF];
        }
    }
    return text;
}

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << Escaped(c.value) << "\" -> " << c.expected;
}

// Takes only the parameter interface, because IniFileTest already derives from ::testing::Test and
// TestWithParam would bring in that base a second time.
class NumberRuleTest : public IniFileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberRuleTest, ReadsWholeNumbersOnly)
{
    WriteRaw("[Velt]\nLength=" + GetParam().value + "\nFPS=25\n");
    EXPECT_EQ(IniFile(Path()).readInteger("Velt", "Length", kDefault), GetParam().expected);
}

// Leading zeros do not make a number too long or octal: 007 is 7. One past either end of the int
// range gives the default; the value is neither wrapped nor clamped.
INSTANTIATE_TEST_SUITE_P(
    Decimal, NumberRuleTest,
    ::testing::Values(NumberCase{"1800", 1800}, NumberCase{" 1800", 1800},
                      NumberCase{"1800 \t", 1800}, NumberCase{"\t 1800", 1800}, NumberCase{"0", 0},
                      NumberCase{"-0", 0}, NumberCase{"007", 7},
                      NumberCase{"000000000000000000000000012", 12}, NumberCase{"+5", 5},
                      NumberCase{"-5", -5}, NumberCase{"2147483647", INT_MAX},
                      NumberCase{"-2147483648", INT_MIN}, NumberCase{"2147483648", kDefault},
                      NumberCase{"-2147483649", kDefault},
                      NumberCase{"99999999999999999999999", kDefault}));

// The digits form a 32-bit pattern, read as a signed int: $FFFFFFFF is -1, although the same
// amount in decimal would be out of range. A sign stands before the prefix and is applied last, so
// -$FFFFFFFF is 1. A prefix needs at least one digit directly behind it, and 0x0E10 is 14 × 256 +
// 16 = 3600.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, NumberRuleTest,
    ::testing::Values(NumberCase{"0x0E10", 3600}, NumberCase{"0X0e10", 3600},
                      NumberCase{"$E10", 3600}, NumberCase{"xE10", 3600}, NumberCase{"Xe10", 3600},
                      NumberCase{"$FFFFFFFF", -1}, NumberCase{"$7FFFFFFF", INT_MAX},
                      NumberCase{"$80000000", INT_MIN}, NumberCase{"-$10", -16},
                      NumberCase{"+0x10", 16}, NumberCase{"-$FFFFFFFF", 1},
                      // Negating the lowest pattern leaves it as it is.
                      NumberCase{"-0x80000000", INT_MIN},
                      // Leading zeros do not count against the 32 bits; a ninth real digit does.
                      NumberCase{"0x0FFFFFFFF", -1}, NumberCase{"0x1FFFFFFFF", kDefault},
                      NumberCase{"$100000000", kDefault}, NumberCase{"0x", kDefault},
                      NumberCase{"$", kDefault}, NumberCase{"-x", kDefault},
                      NumberCase{"0x1G", kDefault}, NumberCase{"0x 10", kDefault},
                      NumberCase{"$-1", kDefault}, NumberCase{"0xx1", kDefault},
                      NumberCase{"00x1", kDefault}, NumberCase{"0b101", kDefault}));

// The whole value must be a number; a valid beginning such as the 1800 in "1800s" does not count.
// Only blanks and tabs around it are dropped, so a vertical tab or a NUL behind the 5 spoils it,
// and a sign must touch its digits.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, NumberRuleTest,
    ::testing::Values(NumberCase{"", kDefault}, NumberCase{"   ", kDefault},
                      NumberCase{"yes", kDefault}, NumberCase{"1800s", kDefault},
                      NumberCase{"2h", kDefault}, NumberCase{"- 5", kDefault},
                      NumberCase{"+-5", kDefault}, NumberCase{"--5", kDefault},
                      NumberCase{"+", kDefault}, NumberCase{"12 34", kDefault},
                      NumberCase{"1.5", kDefault}, NumberCase{"1e3", kDefault},
                      NumberCase{"1,000", kDefault}, NumberCase{"\"5\"", kDefault},
                      NumberCase{"5\v", kDefault}, NumberCase{"5\0"s, kDefault},
                      NumberCase{"\xd9\xa3", kDefault} /* an Arabic-Indic three */));

struct BoolCase {
    // The complete file contents, so that a missing key and an empty file can be cases as well.
    std::string file;
    bool defaultValue;
    bool expected;
};

void PrintTo(const BoolCase& c, std::ostream* os)
{
    *os << '"' << Escaped(c.file) << "\" default " << c.defaultValue << " -> " << c.expected;
}

class ReadBoolTest : public IniFileTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(ReadBoolTest, AnyNonZeroNumberIsTrue)
{
    WriteRaw(GetParam().file);
    EXPECT_EQ(IniFile(Path()).readBool("Main", "Slim", GetParam().defaultValue),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBoolTest,
                         ::testing::Values(BoolCase{"[Main]\nSlim=1\n", false, true},
                                           BoolCase{"[Main]\nSlim=0\n", true, false},
                                           BoolCase{"[Main]\nSlim=2\n", false, true},
                                           BoolCase{"[Main]\nSlim=-1\n", false, true},
                                           BoolCase{"[Main]\nSlim=$0\n", true, false},
                                           BoolCase{"[Main]\nSlim=yes\n", false, false},
                                           BoolCase{"[Main]\nSlim=yes\n", true, true},
                                           BoolCase{"[Main]\nSlim=true\n", false, false},
                                           BoolCase{"[Main]\n", true, true},
                                           BoolCase{"", false, false}));

// --- Finding the section and key ----------------------------------------------------------

struct LookupCase {
    // Free text for people; the generator at the end of the table turns it into a valid test name.
    const char* what;
    std::string file;
    int expected;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.what;
}

class LookupTest : public IniFileTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, FindsTheFirstMatchingKeyOfTheFirstMatchingSection)
{
    WriteRaw(GetParam().file);
    EXPECT_EQ(IniFile(Path()).readInteger("Velt", "FileSize", kDefault), GetParam().expected);
}

// Names are compared in full, without regard to case and to blanks around them. The first section
// of a name is the only one searched, even when the key stands in a later one. A value is
// everything after the first '=', so "5=6" is no number and gives the default. The literals with
// the s suffix keep their NUL bytes; without it they would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(
        LookupCase{"plain", "[Velt]\nFileSize=4096\n", 4096},
        LookupCase{"names in other case", "[vELT]\nfilesize=4000\n", 4000},
        LookupCase{"blanks around the names", "  [ Velt ]  \n\t FileSize \t= 12\n", 12},
        LookupCase{"CRLF line ends", "[Velt]\r\nFileSize=77\r\nLength=5\r\n", 77},
        LookupCase{"last line without line end", "[Velt]\nFileSize=78", 78},
        LookupCase{"last line ending in CR", "[Velt]\nFileSize=79\r", 79},
        LookupCase{"byte-order mark", "\xEF\xBB\xBF[Velt]\nFileSize=80\n", 80},
        LookupCase{"text after the closing bracket", "[Velt] ; calculator\nFileSize=81\n", 81},
        LookupCase{"the first of two keys", "[Velt]\nFileSize=1\nFILESIZE=2\n", 1},
        LookupCase{"the first of two sections", "[Velt]\nFileSize=1\n[velt]\nFileSize=2\n", 1},
        LookupCase{"only the first of two sections counts",
                   "[Velt]\nLength=1\n[Velt]\nFileSize=2\n", kDefault},
        LookupCase{"key of another section", "[Main]\nFileSize=3\n[Velt]\nLength=1\n", kDefault},
        LookupCase{"key before any section", "FileSize=3\n[Velt]\nLength=1\n", kDefault},
        LookupCase{"section name is not a prefix match", "[Velt2]\nFileSize=3\n", kDefault},
        LookupCase{"key name is not a prefix match", "[Velt]\nFileSizeMax=3\n", kDefault},
        LookupCase{"commented-out key", "[Velt]\n;FileSize=3\n#FileSize=4\n", kDefault},
        LookupCase{"unclosed section line", "[Velt\nFileSize=3\n", kDefault},
        LookupCase{"odd lines around the key", "junk\n[Velt]\nno equals sign\n=7\n\nFileSize=9\n",
                   9},
        LookupCase{"an '=' in the value", "[Velt]\nFileSize=5=6\n", kDefault},
        LookupCase{"empty value", "[Velt]\nFileSize=\n", kDefault},
        LookupCase{"NUL inside the key name", "[Velt]\nFile\0Size=5\n"s, kDefault},
        LookupCase{"NUL on the line before", "[Velt]\n\0\0\0\nFileSize=6\n"s, 6}),
    [](const ::testing::TestParamInfo<LookupCase>& info) {
        // gtest allows only letters, digits and underscores in a test name. The cast is needed
        // because std::isalnum is undefined for a negative char.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(IniFileTest, MissingFileGivesDefaultsAndStaysMissing)
{
    const IniFile ini(Path());
    EXPECT_EQ(ini.readInteger("Velt", "Length", 3600), 3600);
    EXPECT_TRUE(ini.readBool("Main", "Slim", true));
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(IniFileTest, UnreadableFileGivesDefaults)
{
    // A folder in place of the file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    EXPECT_EQ(IniFile(PathOf("folder.ini")).readInteger("Velt", "Length", 3600), 3600);
    // A path under a regular file.
    WriteRaw("[Velt]\nLength=1\n");
    EXPECT_EQ(IniFile(Path() + "/x.ini").readInteger("Velt", "Length", 3600), 3600);
}

TEST_F(IniFileTest, CopesWithHugeBinaryFiles)
{
    std::mt19937 random(20240611);
    std::string junk(std::size_t{10} * 1024 * 1024, '\0');
    for (char& c : junk) c = static_cast<char>(random() & 0xFF);
    WriteRaw(junk + "\n[Velt]\n" + std::string(100000, 'L') + "=1\nLength=1234\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.readInteger("Velt", "Length", kDefault), 1234);
    EXPECT_EQ(ini.readInteger("Main", "Slim", kDefault), kDefault);

    // A write keeps every byte of the junk.
    ini.writeInteger("Velt", "Length", 42);
    EXPECT_TRUE(ReadRaw() == junk + "\n[Velt]\n" + std::string(100000, 'L') + "=1\nLength=42\n");
}

TEST_F(IniFileTest, ReadsAValueAfterAVeryLongLine)
{
    const std::string longValue(100000, '7');
    WriteRaw("[Velt]\nFileSize=" + longValue + "\nLength=" + longValue.substr(0, 4) + "\n");
    const IniFile ini(Path());
    EXPECT_EQ(ini.readInteger("Velt", "FileSize", kDefault), kDefault);
    EXPECT_EQ(ini.readInteger("Velt", "Length", kDefault), 7777);
}

// --- Where a write puts its value -----------------------------------------------------------

struct WriteCase {
    const char* what;
    // This and the last field are complete file contents, so bytes the write should not touch are
    // compared as well.
    std::string before;
    const char* section;
    const char* key;
    int value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.what;
}

class WritePlacementTest : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WritePlacementTest, ChangesOnlyTheValueOrAddsOneLine)
{
    const WriteCase& c = GetParam();
    WriteRaw(c.before);
    IniFile(Path()).writeInteger(c.section, c.key, c.value);
    EXPECT_EQ(ReadRaw(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritePlacementTest,
    ::testing::Values(
        WriteCase{"replaces in place", "[Main]\nSlim=0\nTop=5\n", "Main", "Slim", 1,
                  "[Main]\nSlim=1\nTop=5\n"},
        WriteCase{"keeps the spelling and blanks of the key line", "[main]\n  SLIM = 0  \n", "Main",
                  "Slim", 1, "[main]\n  SLIM = 1  \n"},
        WriteCase{"replaces a value that was not a number", "[Velt]\nLength=2h\n", "Velt", "Length",
                  -3600, "[Velt]\nLength=-3600\n"},
        WriteCase{"fills an empty value", "[Velt]\nLength=\nFPS=25\n", "Velt", "Length", 60,
                  "[Velt]\nLength=60\nFPS=25\n"},
        WriteCase{"replaces the first of two keys", "[Velt]\nFPS=1\nfps=2\n", "Velt", "FPS", 30,
                  "[Velt]\nFPS=30\nfps=2\n"},
        WriteCase{"replaces in the first of two sections", "[Velt]\nFPS=1\n[Velt]\nFPS=2\n", "Velt",
                  "FPS", 30, "[Velt]\nFPS=30\n[Velt]\nFPS=2\n"},
        WriteCase{"appends to its section before the blank lines",
                  "[Velt]\nA=1\n\n\n[Main]\nSlim=0\n", "Velt", "B", 2,
                  "[Velt]\nA=1\nB=2\n\n\n[Main]\nSlim=0\n"},
        WriteCase{"appends after the last key, before a comment",
                  "[Velt]\nA=1\nodd line\n; about Main\n[Main]\n", "Velt", "B", 2,
                  "[Velt]\nA=1\nB=2\nodd line\n; about Main\n[Main]\n"},
        WriteCase{"appends right after the line of a section without keys",
                  "[Velt]\n\n[Main]\nSlim=0\n", "velt", "A", 1, "[Velt]\nA=1\n\n[Main]\nSlim=0\n"},
        WriteCase{"appends to the last section", "[Velt]\nA=1\n", "Velt", "B", 2,
                  "[Velt]\nA=1\nB=2\n"},
        WriteCase{"appends to the first of two sections", "[Velt]\nA=1\n[Velt]\nB=5\n", "Velt", "B",
                  2, "[Velt]\nA=1\nB=2\n[Velt]\nB=5\n"},
        WriteCase{"ends the last line before appending", "[Velt]\nA=1", "Velt", "B", 2,
                  "[Velt]\nA=1\nB=2\n"},
        WriteCase{"adds a new section at the end", "[Velt]\nA=1\n", "Main", "Slim", 0,
                  "[Velt]\nA=1\n\n[Main]\nSlim=0\n"},
        WriteCase{"adds no second blank line before a new section", "[Velt]\nA=1\n\n", "Main",
                  "Slim", 0, "[Velt]\nA=1\n\n[Main]\nSlim=0\n"},
        WriteCase{"ends the last line before a new section", "[Velt]\nA=1", "Main", "Slim", 0,
                  "[Velt]\nA=1\n\n[Main]\nSlim=0\n"},
        WriteCase{"ignores a key before any section", "Slim=1\n", "Main", "Slim", 0,
                  "Slim=1\n\n[Main]\nSlim=0\n"},
        WriteCase{"starts an empty file with the section", "", "Main", "Slim", 0,
                  "[Main]\nSlim=0\n"},
        WriteCase{"keeps CRLF line ends", "[Velt]\r\nA=1\r\n\r\n[Main]\r\nSlim=0\r\n", "Velt", "B",
                  2, "[Velt]\r\nA=1\r\nB=2\r\n\r\n[Main]\r\nSlim=0\r\n"},
        WriteCase{"writes a new section with CRLF", "[Velt]\r\nA=1\r\n", "Main", "Slim", 1,
                  "[Velt]\r\nA=1\r\n\r\n[Main]\r\nSlim=1\r\n"},
        WriteCase{"replaces in a CRLF file", "[Velt]\r\nA=1\r\n", "Velt", "A", 22,
                  "[Velt]\r\nA=22\r\n"},
        WriteCase{"completes a last line that ends in a lone CR", "[Velt]\r\nA=1\r", "Velt", "B", 2,
                  "[Velt]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"completes a lone CR before a new section", "[Velt]\r\nA=1\r", "Main", "Slim", 1,
                  "[Velt]\r\nA=1\r\n\r\n[Main]\r\nSlim=1\r\n"},
        WriteCase{"keeps the byte-order mark", "\xEF\xBB\xBF[Velt]\nA=1\n", "Velt", "A", 7,
                  "\xEF\xBB\xBF[Velt]\nA=7\n"},
        WriteCase{"adds after a lone byte-order mark", "\xEF\xBB\xBF", "Velt", "A", 7,
                  "\xEF\xBB\xBF[Velt]\nA=7\n"},
        WriteCase{"leaves comments, odd lines and NUL bytes alone",
                  "; settings\n# more\n[Velt]\n  odd  \nA=1\n\0junk\n[Main]\r\nSlim=0\n"s, "Main",
                  "Slim", 1,
                  "; settings\n# more\n[Velt]\n  odd  \nA=1\n\0junk\n[Main]\r\nSlim=1\n"s}),
    [](const ::testing::TestParamInfo<WriteCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(IniFileTest, CreatesTheFileWithKeysInWriteOrder)
{
    IniFile ini(Path());
    ini.writeInteger("Velt", "AudioStreams", 1);
    ini.writeInteger("Velt", "L-MAX", 7200);
    ini.writeInteger("Velt", "FPS", -25);
    ini.writeBool("Main", "Slim", true);
    ini.writeBool("Main", "StayOnTop", false);
    EXPECT_EQ(ReadRaw(),
              "[Velt]\nAudioStreams=1\nL-MAX=7200\nFPS=-25\n\n[Main]\nSlim=1\nStayOnTop=0\n");
}

TEST_F(IniFileTest, ValuesReadBackAcrossTheWholeRange)
{
    IniFile ini(Path());
    for (int value : {0, 1, -1, 3600, INT_MAX, INT_MIN}) {
        ini.writeInteger("Velt", "Length", value);
        EXPECT_EQ(ini.readInteger("Velt", "Length", kDefault), value);
    }
}

TEST_F(IniFileTest, EveryCallWorksOnTheFileAsItIsNow)
{
    IniFile ini(Path());
    ini.writeInteger("Velt", "Length", 10);
    WriteRaw("[Velt]\nLength=20\n; added by hand\n");
    EXPECT_EQ(ini.readInteger("Velt", "Length", kDefault), 20);
    ini.writeInteger("Velt", "FPS", 30);
    EXPECT_EQ(ReadRaw(), "[Velt]\nLength=20\nFPS=30\n; added by hand\n");
}

// --- Failures ---------------------------------------------------------------------------------

TEST_F(IniFileTest, UnwritablePlaceFailsWithTheFullPath)
{
    WriteRaw("[Velt]\nLength=1\n");
    const QString underAFile = Path() + "/x.ini";
    try {
        IniFile(underAFile).writeInteger("Velt", "Length", 5);
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Unable to write to " + underAFile);
    }
    EXPECT_EQ(ReadRaw(), "[Velt]\nLength=1\n");
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileFails)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    IniFile ini(PathOf("folder.ini"));
    EXPECT_THROW(ini.writeBool("Main", "Slim", true), IniWriteError);
    EXPECT_TRUE(QFileInfo(PathOf("folder.ini")).isDir());
}

TEST_F(IniFileTest, MessageNamesTheAbsolutePathOfARelativeName)
{
    WriteRaw("");
    const QString relative = QDir::current().relativeFilePath(Path() + "/x.ini");
    try {
        IniFile(relative).writeInteger("Velt", "Length", 5);
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Unable to write to " + Path() + "/x.ini");
    }
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string old = "[Velt]\nLength=1\n; " + std::string(8000, 'x') + "\n";
    WriteRaw(old);
    {
        const FileSizeLimit fullDisk(4096);
        EXPECT_THROW(IniFile(Path()).writeInteger("Velt", "Length", 3600), IniWriteError);
    }
    // Compared whole, without printing kilobytes of text on a failure.
    const std::string now = ReadRaw();
    EXPECT_TRUE(now == old) << "the file changed; it now has " << now.size() << " bytes";
    // No temporary file is left behind either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"velt.ini"});
}

TEST_F(IniFileTest, RefusesNamesThatCannotStandInTheFile)
{
    WriteRaw("[Velt]\nA=1\n");
    IniFile ini(Path());
    const std::pair<const char*, const char*> bad[] = {{"", "A"},        {"Velt", ""},
                                                       {"Ve]lt", "A"},   {"Velt", "A=B"},
                                                       {" Velt", "A"},   {"Velt", "A\t"},
                                                       {"Velt", "A\nB"}, {"Ve\rlt", "A"},
                                                       {"Velt", ";A"},   {"Velt", "#A"},
                                                       {"Velt", "[A"}};
    for (const auto& [section, key] : bad) {
        EXPECT_THROW(ini.writeInteger(section, key, 5), std::invalid_argument)
            << section << " / " << key;
    }
    EXPECT_EQ(ReadRaw(), "[Velt]\nA=1\n");
}

}  // namespace
