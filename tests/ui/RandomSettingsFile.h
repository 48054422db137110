#pragma once

// Settings files as hands, other programs and damage leave them: the program's keys with every
// kind of value, missing or doubled, in sections of odd letter case, among foreign sections,
// comments and junk, and now and then mutated byte by byte.
#include "soak/SoakRandom.h"

#include <QByteArray>

#include <array>
#include <cctype>
#include <limits>
#include <utility>
#include <vector>

namespace startup {

struct Key {
    const char* name;
    int low;  // the values the program itself writes lie in low..high
    int high;
};

// Points into a key table without owning it, so the table must outlive it. The count must be at
// least 1, because Make draws an index from 0 to count - 1.
struct Section {
    const char* name;
    const Key* keys;
    int count;
};

inline constexpr std::array kVeltKeys{Key{"AudioStreams", 0, 9}, Key{"AudioFormat", 0, 1},
                                      Key{"AudioBitrate", 0, 9}, Key{"VideoBitrate", 0, 99999},
                                      Key{"V-MAX", 1, 2},        Key{"Length", 1, 32400},
                                      Key{"L-MAX", 3600, 32400}, Key{"FPS", 15, 30},
                                      Key{"FileSize", 1, 9216},  Key{"S-MAX", 1024, 9216},
                                      Key{"LockButton", 0, 3}};
inline constexpr std::array kMainKeys{Key{"Slim", 0, 1}, Key{"StayOnTop", 0, 1},
                                      Key{"Left", -400, 1200}, Key{"Top", -400, 900}};
inline constexpr Section kVelt{"Velt", kVeltKeys.data(), int(kVeltKeys.size())};
inline constexpr Section kMain{"Main", kMainKeys.data(), int(kMainKeys.size())};

class RandomSettingsFile {
  public:
    explicit RandomSettingsFile(SoakRandom& r) : m_r(r) {}

    QByteArray Make()
    {
        // Chosen once for each file and before any line is built, because KeyLine and Foreign
        // append m_end themselves.
        m_end = m_r.Percent(70) ? QByteArray("\n") : QByteArray("\r\n");
        QByteArray text;
        // These three bytes are the UTF-8 byte order mark, so the first line does not begin with
        // its own text.
        if (m_r.Percent(5)) text += "\xEF\xBB\xBF";
        // Keys before the first section belong to none.
        if (m_r.Percent(15)) text += KeyLine(m_r.Percent(50) ? kMainKeys[2] : kVeltKeys[3]);
        for (const Section& section : Sections()) {
            text += Bracketed(section.name) + m_end;
            // Keys are drawn with replacement, which is what leaves some out and doubles others.
            // Main, with 4 keys, gets 4 to 7 lines, about a quarter of them foreign.
            const int lines = section.count + m_r.Between(0, 3);
            for (int i = 0; i < lines; ++i) {
                const Key& key = section.keys[m_r.Between(0, section.count - 1)];
                text += m_r.Percent(75) ? KeyLine(key) : Foreign();
            }
        }
        if (m_r.Percent(10)) text.chop(m_end.size());  // no line end after the last line
        return m_r.Percent(25) ? Mutated(text) : text;
    }

  private:
    // Velt and Main in either order, each possibly twice, and a foreign section that holds the
    // program's key names too.
    std::array<Section, 5> SectionsPool() const
    {
        static constexpr Section other{"Other", kMainKeys.data(), int(kMainKeys.size())};
        static constexpr Section notes{"Velt Notes", kVeltKeys.data(), int(kVeltKeys.size())};
        // The fifth entry repeats one of the program's sections, so a file can hold two Velt or
        // two Main sections.
        return {kVelt, kMain, other, notes, m_r.Percent(50) ? kVelt : kMain};
    }

    std::vector<Section> Sections()
    {
        const auto pool = SectionsPool();
        std::vector<Section> chosen;
        for (const Section& section : pool) {
            // Compared by address, not by name: the repeated fifth entry bears a program name too,
            // yet must get the 25 percent chance and not the 90. The loop therefore has to walk
            // pool by reference.
            const bool program = &section == &pool[0] || &section == &pool[1];
            if (program ? m_r.Percent(90) : m_r.Percent(25)) chosen.push_back(section);
        }
        // A Fisher-Yates shuffle: with three sections, the last place takes one of 0..2, then the
        // middle one of 0..1. With none or one the loop does not run.
        for (std::size_t i = chosen.size(); i > 1; --i)
            std::swap(chosen[i - 1], chosen[m_r.Between(0, int(i) - 1)]);
        return chosen;
    }

    QByteArray Bracketed(const char* name)
    {
        return Blanks() + '[' + Blanks() + OddCase(name) + Blanks() + ']' + Blanks();
    }

    QByteArray KeyLine(const Key& key)
    {
        return Blanks() + OddCase(key.name) + Blanks() + '=' + Value(key) + m_end;
    }

    QByteArray Foreign()
    {
        switch (m_r.Between(0, 3)) {
            case 0:
                return m_r.OneOf({"; a comment", "# Left=5", ";[Main]"}) + m_end;
            case 1:
                return m_end;
            case 2:
                return "Note" + QByteArray::number(m_r.Between(0, 99)) + "=" +
                       QByteArray::number(m_r.Between(-9, 9999)) + m_end;
            default:
                // The literal has 8 characters, so a length of 9 takes in its closing zero byte as
                // well.
                return QByteArray("junk \x01\x7F\xFE", 9) + m_end;
        }
    }

    QByteArray Value(const Key& key)
    {
        constexpr int lowest = std::numeric_limits<int>::min();
        constexpr int highest = std::numeric_limits<int>::max();
        switch (m_r.Between(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return QByteArray::number(m_r.Between(key.low, key.high));
            case 4:
                return m_r.OneOf({"2147483647", "-2147483648", "0", "-1", "2147483648",
                                  "-2147483649", "99999999999", "-0", "16777216", "-16777216"});
            case 5: {
                // Hexadecimal: a 32-bit pattern, or one digit too many.
                const auto pattern = static_cast<quint32>(m_r.Between(lowest, highest));
                QByteArray digits = QByteArray::number(pattern, 16);
                if (m_r.Percent(30)) digits = digits.toUpper();
                if (m_r.Percent(10)) digits.prepend('1').append('0');
                return QByteArray(m_r.Percent(15) ? "-" : "") +
                       m_r.OneOf({"0x", "0X", "$", "x", "X"}) + digits;
            }
            case 6:
                return Blanks() + m_r.OneOf({"+", "", "-"}) +
                       QByteArray::number(m_r.Between(key.low, key.high)) + Blanks();
            case 7:
                return m_r.OneOf({"", "yes", "12abc", "0x", "$", "--1", "1e3", "0x1G", "1 2",
                                  "\xEF\xBC\x93", "\x01\xFF"});
            default:
                return QByteArray::number(m_r.Between(lowest, highest));
        }
    }

    QByteArray OddCase(const char* name)
    {
        QByteArray text(name);
        if (m_r.Percent(80)) return text;
        // toupper and tolower are undefined for negative values other than EOF; the names passed
        // in are plain ASCII, so no char here is negative.
        for (char& c : text) c = m_r.Percent(50) ? char(std::toupper(c)) : char(std::tolower(c));
        return text;
    }

    QByteArray Blanks()
    {
        return m_r.Percent(85) ? QByteArray() : QByteArray(m_r.OneOf({" ", "\t", "  \t"}));
    }

    // Byte damage: changed, inserted and removed bytes, a doubled line, a cut-off end.
    QByteArray Mutated(QByteArray text)
    {
        // Stops once the text is empty, since there is no position left to draw.
        for (int n = m_r.Between(1, 4); n > 0 && !text.isEmpty(); --n) {
            const int at = m_r.Between(0, int(text.size()) - 1);
            switch (m_r.Between(0, 4)) {
                case 0:
                    text[at] = char(m_r.Between(0, 255));
                    break;
                case 1:
                    text.insert(at, m_r.OneOf({'\0', '\r', '\n', '[', ']', '=', ' ', '\xFF'}));
                    break;
                case 2:
                    text.remove(at, m_r.Between(1, 8));
                    break;
                case 3: {
                    // The search starts before at, so a line feed at that position counts as the
                    // end of its own line. Position 0 is handled apart because a start of -1 would
                    // mean the last byte. In "a\nb\n" with at = 2, begin is 2, end is 4, and "b\n"
                    // is doubled.
                    const int begin = at == 0 ? 0 : int(text.lastIndexOf('\n', at - 1)) + 1;
                    const int after = int(text.indexOf('\n', at));
                    const int end = after < 0 ? int(text.size()) : after + 1;
                    text.insert(end, text.mid(begin, end - begin));
                    break;
                }
                default:
                    // Position 0 empties the whole text, which also ends the loop.
                    text.truncate(at);
                    break;
            }
        }
        return text;
    }

    // Borrowed: the generator must outlive this object, and any other use of it between calls
    // changes the files that follow.
    SoakRandom& m_r;
    QByteArray m_end;
};

}  // namespace startup
