#include "core/plan/ShellQuote.h"
#include "core/text/Utf8.h"

#include "support/HostileNames.h"
#include "support/QtPrinters.h"
#include "support/RunShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string printable(const QByteArray& bytes)
{
    return bytes.toPercentEncoding(" !\"#$&'()*+,-./:;<=>?@[]^_`{|}~").toStdString();
}

// Each name, quoted both ways, printed by sh in a folder where every glob would match something:
// what sh hands printf must be the name's bytes, and nothing else may happen.
class ShellWord : public testing::TestWithParam<QByteArray> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a", "b", "ab", "x y"}) {
            QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    void ExpectPrinted(const QByteArray& word)
    {
        const ShellResult result = runShell("printf '%s' " + word + '\n', folder.path());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, GetParam())
            << "word: " << printable(word) << "\nprinted: " << printable(result.out);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                  before);
    }

    QTemporaryDir folder;
    QStringList before;
};

TEST_P(ShellWord, ReachesTheProgramAsTheSameBytes)
{
    ExpectPrinted(shellWord(GetParam()));
}

TEST_P(ShellWord, AsTextIsUtf8AndStillTheSameBytes)
{
    const QByteArray word = shellWordAsText(GetParam());
    EXPECT_TRUE(text::isUtf8(word)) << printable(word);
    ExpectPrinted(word);
}

INSTANTIATE_TEST_SUITE_P(HostileNames, ShellWord,
                         testing::ValuesIn(hostileNames() +
                                           QList<QByteArray>{"", "plain-name_1.mkv", "%", "!"}));

TEST(ShellWord, LeavesOnlyHarmlessWordsBare)
{
    EXPECT_EQ(shellWord("-b:v"), "-b:v");
    EXPECT_EQ(shellWord("file:/videos/ep_1.mkv"), "file:/videos/ep_1.mkv");
    EXPECT_EQ(shellWord(""), "''");
    EXPECT_EQ(shellWord("0:a?"), "'0:a?'");
    EXPECT_EQ(shellWord("a=b"), "'a=b'");
    EXPECT_EQ(shellWord("~x"), "'~x'");
    EXPECT_EQ(shellWord("it's"), "'it'\\''s'");
}

TEST(ShellWord, AsTextEscapesOnlyTheBytesThatAreNotUtf8AndControls)
{
    EXPECT_EQ(shellWordAsText("caf\xc3\xa9 \xe9t\xe9"),
              "'caf\xc3\xa9 '\"$(printf '\\351')\"'t'\"$(printf '\\351')\"");
    EXPECT_EQ(shellWordAsText("\xff\xfe"), "\"$(printf '\\377\\376')\"");
    EXPECT_EQ(shellWordAsText("plain"), "plain");
    // What an editor could change: a carriage return and a tab; a line break stays.
    EXPECT_EQ(shellWordAsText("a\rb\tc\nd"),
              "'a'\"$(printf '\\015')\"'b'\"$(printf '\\011')\"'c\nd'");
}

struct PowerShellCase {
    const char16_t* text;
    const char16_t* word;
};

class PowerShellWord : public testing::TestWithParam<PowerShellCase> {};

// PowerShell takes a single-quoted string as it is, but for the quote characters, which it
// takes doubled; it expands nothing inside, and a line break there is part of the string.
TEST_P(PowerShellWord, QuotesByPowerShellsRules)
{
    EXPECT_EQ(powerShellWord(QString::fromUtf16(GetParam().text)),
              QString::fromUtf16(GetParam().word));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerShellWord,
    testing::Values(
        PowerShellCase{u"-b:v", u"-b:v"}, PowerShellCase{u"2279k", u"2279k"},
        PowerShellCase{u"-", u"'-'"}, PowerShellCase{u"--", u"'--'"}, PowerShellCase{u"", u"''"},
        // "." is quoted: Windows PowerShell passes -a.b to a native command as two arguments.
        PowerShellCase{u"ep.mkv", u"'ep.mkv'"}, PowerShellCase{u"0:a?", u"'0:a?'"},
        PowerShellCase{u"$(Remove-Item x)", u"'$(Remove-Item x)'"},
        PowerShellCase{u"`whoami`", u"'`whoami`'"}, PowerShellCase{u"$env:PATH", u"'$env:PATH'"},
        PowerShellCase{u"it's \"both\"", u"'it''s \"both\"'"},
        PowerShellCase{u"\u2018left\u2019 \u201alow\u201b",
                       u"'\u2018\u2018left\u2019\u2019 "
                       u"\u201a\u201alow\u201b\u201b'"},
        PowerShellCase{u"''", u"''''''"}, PowerShellCase{u"line\nbreak", u"'line\nbreak'"},
        PowerShellCase{u"a;b & c | d", u"'a;b & c | d'"},
        // cmd's % and ! mean nothing to PowerShell, but a leading % is ForEach-Object's alias.
        PowerShellCase{u"100% off!", u"'100% off!'"}, PowerShellCase{u"--%", u"'--%'"},
        PowerShellCase{u"@splat", u"'@splat'"}, PowerShellCase{u"a,b", u"'a,b'"},
        PowerShellCase{u"#hash", u"'#hash'"}, PowerShellCase{u"{block}", u"'{block}'"},
        PowerShellCase{u"<in >out", u"'<in >out'"},
        PowerShellCase{u"C:\\V\\\u00e9t\u00e9.mkv", u"'C:\\V\\\u00e9t\u00e9.mkv'"}));

struct Utf8Case {
    QByteArray bytes;
    int length;  // of the sequence at the start
};

class Utf8Sequence : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Sequence, IsTheLengthOfOneWholeSequenceOrNone)
{
    EXPECT_EQ(text::utf8SequenceLength(GetParam().bytes, 0), GetParam().length)
        << printable(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Sequence,
    testing::Values(Utf8Case{"a", 1}, Utf8Case{"\xc3\xa9", 2}, Utf8Case{"\xe2\x82\xac", 3},
                    Utf8Case{"\xf0\x9f\x98\x80", 4}, Utf8Case{"\xf4\x8f\xbf\xbf", 4},
                    Utf8Case{"\x80", 0},              // a continuation byte alone
                    Utf8Case{"\xc0\x80", 0},          // overlong
                    Utf8Case{"\xc1\xbf", 0},          // overlong
                    Utf8Case{"\xe0\x80\x80", 0},      // overlong
                    Utf8Case{"\xed\xa0\x80", 0},      // a surrogate
                    Utf8Case{"\xf0\x80\x80\x80", 0},  // overlong
                    Utf8Case{"\xf4\x90\x80\x80", 0},  // beyond U+10FFFF
                    Utf8Case{"\xf5\x80\x80\x80", 0}, Utf8Case{"\xe2\x82", 0},  // cut short
                    Utf8Case{"\xc3\x28", 0}, Utf8Case{"\xe9t\xe9", 0}));

}  // namespace
