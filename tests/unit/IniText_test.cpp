#include "core/settings/IniText.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The lines that decide where a value goes: the sections of both windows in every spelling,
// lines that only look like them, the program's keys and others, comments, blanks and junk.
const char* const kLines[] = {
    "[Velt]",    "[velt]",   "  [ Velt ]  ", "[Velt] ; calculator",
    "[Main]",    "\t[MAIN]", "[Other]",      "[Velt",
    "; [Velt]",  "x [Main]", "[Velt2]",      "FPS=1",
    " fps = 2 ", "Length=",  "Length=2h",    "AudioStreams=0x2",
    "Slim=yes",  "Left=-5",  "TOP=7",        "Top",
    "=7",        "; FPS=3",  "# Slim=1",     "Mine=keep = me",
    "",          "   ",      "junk\x01\xff", "a[b]",
};
const char* const kVeltKeys[] = {"AudioStreams", "VideoBitrate", "Length",
                                 "FPS",          "FileSize",     "LockButton"};
const char* const kMainKeys[] = {"Slim", "StayOnTop", "Left", "Top"};

QByteArray RandomText(std::mt19937& random)
{
    const auto pick = [&random](int count) {
        return int(std::uniform_int_distribution<int>(0, count - 1)(random));
    };
    QByteArray text;
    if (pick(8) == 0) text = "\xEF\xBB\xBF";
    const int lines = pick(12);
    for (int i = 0; i < lines; ++i) {
        text.append(kLines[pick(int(std::size(kLines)))]);
        // Mostly one kind of line end per file, as editors write them, with odd ones between.
        static const char* const kLineEnds[] = {"\n", "\n", "\r\n", "\r", ""};
        const bool last = i == lines - 1;
        const int end = pick(last ? 5 : 4);
        if (!last && end == 3) {
            text.append("\r");  // a lone CR inside a line, which does not end it
            continue;
        }
        text.append(kLineEnds[end]);
    }
    return text;
}

// --- Which lines are section lines ---------------------------------------------------------

struct SectionLineCase {
    const char* what;
    QByteArray text;
    const char* key;
    std::optional<QByteArray> value;
};

void PrintTo(const SectionLineCase& c, std::ostream* os)
{
    *os << c.what;
}

class SectionLineTest : public ::testing::TestWithParam<SectionLineCase> {};

// Lines before a section are passed over by their '[' characters alone; only a '[' that starts
// a line, after blanks, may start a section, wherever else the text holds one.
TEST_P(SectionLineTest, OnlyABracketThatStartsALineStartsASection)
{
    const SectionLineCase& c = GetParam();
    EXPECT_EQ(iniValue(c.text, "Velt", c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionLineTest,
    ::testing::Values(
        SectionLineCase{"in a comment", "; [Velt]\nFPS=1\n", "FPS", std::nullopt},
        SectionLineCase{"after other text", "x [Velt]\nFPS=1\n", "FPS", std::nullopt},
        SectionLineCase{"in a value", "[Other]\na=[Velt]\nFPS=1\n", "FPS", std::nullopt},
        SectionLineCase{"after blanks", "; notes\n \t [Velt]\nFPS=2\n", "FPS", "2"},
        SectionLineCase{"after a lone CR", "; notes\r[Velt]\nFPS=3\n", "FPS", std::nullopt},
        SectionLineCase{"at the start of the text", "[Velt]\nFPS=4", "FPS", "4"},
        SectionLineCase{"after a byte-order mark", "\xEF\xBB\xBF[Velt]\r\nFPS=5\r\n", "FPS", "5"},
        SectionLineCase{"after brackets inside lines", "a[b]\n;[[x\n[Velt]\nFPS=6\n", "FPS", "6"},
        SectionLineCase{"a bracket line that is no section", "[Velt\n[Velt]\nFPS=7\n", "FPS", "7"},
        SectionLineCase{"the section goes on past a bracket inside a line",
                        "[Velt]\nFPS=8\nx [Main]\nLength=9\n", "Length", "9"},
        SectionLineCase{"and ends at the next section line", "[Velt]\nFPS=8\n  [Main]\nLength=9\n",
                        "Length", std::nullopt}),
    [](const ::testing::TestParamInfo<SectionLineCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// --- Writing a whole section ------------------------------------------------------------------

// Writing a section in one pass must leave the bytes that writing its keys one after the other
// leaves (which the golden files pin to the earlier writer), for any file and any choice and
// order of keys.
TEST(WithIniValuesTest, OnePassEqualsOneKeyAfterTheOther)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 4000; ++round) {
        const QByteArray text = RandomText(random);
        const bool velt = random() % 2 == 0;
        std::vector<const char*> keys(velt ? std::begin(kVeltKeys) : std::begin(kMainKeys),
                                      velt ? std::end(kVeltKeys) : std::end(kMainKeys));
        std::shuffle(keys.begin(), keys.end(), random);
        keys.resize(1 + random() % keys.size());
        std::vector<QByteArray> values;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            values.push_back(QByteArray::number(int(random() % 20001) - 10000));
        }
        std::vector<IniKeyValue> entries;
        for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], values[i]});
        const QByteArrayView section = velt ? "Velt" : "Main";

        QByteArray oneByOne = text;
        for (const IniKeyValue& entry : entries) {
            oneByOne = withIniValues(oneByOne, section, {&entry, 1});
        }
        const QByteArray onePass = withIniValues(text, section, entries);
        ASSERT_EQ(onePass, oneByOne)
            << "round " << round << ", file " << text.toPercentEncoding().toStdString();
        for (const IniKeyValue& entry : entries) {
            EXPECT_EQ(iniValue(onePass, section, entry.key), entry.value)
                << "round " << round << ", key " << entry.key.toByteArray().toStdString();
        }
    }
}

TEST(WithIniValuesTest, TheWrittenStretchesPointIntoTheOldTextWhereItIsKept)
{
    const QByteArray text = "; " + QByteArray(1000, 'x') + "\n[Velt]\nFPS=1\n; after\n";
    const QByteArray value = "30";
    const QByteArray newValue = "-7";
    const IniKeyValue entries[] = {{"FPS", value}, {"Length", newValue}};
    const IniEditedText edited = editIniValues(text, "Velt", entries);
    EXPECT_EQ(edited.joined(),
              "; " + QByteArray(1000, 'x') + "\n[Velt]\nFPS=30\nLength=-7\n; after\n");
    // The long comment is written from the text itself, not from a copy.
    ASSERT_FALSE(edited.stretches.empty());
    EXPECT_EQ(edited.stretches.front().data(), text.constData());
}

}  // namespace
