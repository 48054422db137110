// Fuzzes the settings file's reader and writer.
//
// An input is one header line naming a write, then the file's contents:
//     section|key|value\n<settings file>
// A part of the header that is missing or empty after removing what cannot stand in an INI
// name falls back to one of the program's own keys, so plain INI files make useful inputs too.
//
// Every input is read and written through the byte-level functions, which is fast: the one key,
// and the whole section around it at once, which must come out as writing its keys one by one
// does. One input in sixteen (chosen by a checksum, so a saved crash replays the same way) also
// makes the round through IniFile and a real file.

#include "FuzzCheck.h"
#include "ScratchFile.h"

#include "core/settings/IniNumber.h"
#include "core/settings/IniText.h"
#include "support/IniFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ProgramKey {
    const char* Section;
    const char* Key;
    int Default;
};

// The keys the program itself reads, with its defaults ("Left" and "Top" default to wherever the
// window is; any number does here).
constexpr ProgramKey kProgramKeys[] = {
    {"Main", "Slim", 0},         {"Main", "StayOnTop", 0},        {"Main", "Left", 100},
    {"Main", "Top", 100},        {"Velt", "AudioStreams", 1},     {"Velt", "AudioFormat", 0},
    {"Velt", "AudioBitrate", 9}, {"Velt", "VideoBitrate", 45000}, {"Velt", "V-MAX", 1},
    {"Velt", "Length", 3600},    {"Velt", "L-MAX", 7200},         {"Velt", "FPS", 25},
    {"Velt", "FileSize", 4096},  {"Velt", "S-MAX", 5120},         {"Velt", "LockButton", 0},
};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

struct WriteRequest {
    QByteArray Section;
    QByteArray Key;
    QByteArray Value;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray Trimmed(QByteArray text)
{
    while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
    while (!text.isEmpty() && IsBlank(text.front())) text.remove(0, 1);
    return text;
}

QByteArray Without(QByteArray text, QByteArrayView bytes)
{
    for (char c : bytes) text.replace(QByteArrayView(&c, 1), QByteArrayView());
    return text;
}

// The write the header asks for, with the names made fit for an INI file the way IniFile
// demands them: no line breaks, no blanks at either end, no ']' in a section, no '=' in a key
// and no key that starts like a section or comment line. The value is a whole line's worth of
// bytes that reads back as itself.
WriteRequest ParseHeader(QByteArrayView header)
{
    const QList<QByteArray> fields = QByteArray(header.data(), header.size()).split('|');
    const ProgramKey& fallback = kProgramKeys[std::size_t(header.size()) % std::size(kProgramKeys)];

    WriteRequest request;
    request.Section = Trimmed(Without(fields.value(0), "\r\n]"));
    if (request.Section.isEmpty()) request.Section = fallback.Section;

    QByteArray key = Trimmed(Without(fields.value(1), "\r\n="));
    while (!key.isEmpty() && (key.front() == '[' || key.front() == ';' || key.front() == '#')) {
        key = Trimmed(key.sliced(1));
    }
    request.Key = key.isEmpty() ? QByteArray(fallback.Key) : key;

    if (fields.size() > 2) {
        const QByteArray rest =
            header.sliced(fields[0].size() + fields[1].size() + 2).toByteArray();
        request.Value = Trimmed(Without(rest, "\r\n"));
    } else {
        request.Value = QByteArray::number(fallback.Default + int(header.size()));
    }
    return request;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The whole-number rule written a second way, on the standard library's number parser, so the
// two can be compared on every value the fuzzer comes up with.
std::optional<std::int32_t> ReferenceInteger(QByteArrayView text)
{
    std::string s(text.data(), std::size_t(text.size()));
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && IsBlank(s[start])) ++start;
    s.erase(0, start);

    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    int base = 10;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.erase(0, 2);
    } else if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) {
        base = 16;
        s.erase(0, 1);
    }
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;

    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu) return std::nullopt;
        const auto bits = std::uint32_t(magnitude);
        return std::int32_t(negative ? 0u - bits : bits);
    }
    if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) return std::nullopt;
    return std::int32_t(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
}

void CheckInteger(QByteArrayView text)
{
    const std::optional<std::int32_t> parsed = parseIniInteger(text);
    FUZZ_CHECK(parsed == ReferenceInteger(text));
    if (parsed) FUZZ_CHECK(parseIniInteger(QByteArray::number(*parsed)) == parsed);
}

QByteArray WithIniValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                        QByteArrayView value)
{
    const IniKeyValue entry{key, value};
    return withIniValues(text, section, {&entry, 1});
}

int ReadInteger(QByteArrayView text, const ProgramKey& key)
{
    const std::optional<QByteArrayView> value = iniValue(text, key.Section, key.Key);
    if (!value) return key.Default;
    CheckInteger(*value);
    return parseIniInteger(*value).value_or(key.Default);
}

// The lines of a text without their line ends (a '\r' before the '\n', or at the very end, is
// part of the line end), and whether a byte-order mark comes first.
struct TextLines {
    bool ByteOrderMark = false;
    std::vector<QByteArrayView> Lines;
};

TextLines SplitLines(QByteArrayView text)
{
    TextLines result;
    if (text.startsWith(kByteOrderMark)) {
        result.ByteOrderMark = true;
        text = text.sliced(3);
    }
    while (!text.isEmpty()) {
        const qsizetype newline = text.indexOf('\n');
        QByteArrayView line = newline < 0 ? text : text.first(newline);
        if (line.endsWith('\r')) line.chop(1);
        result.Lines.push_back(line);
        text = newline < 0 ? QByteArrayView() : text.sliced(newline + 1);
    }
    return result;
}

bool SameLines(const std::vector<QByteArrayView>& a, std::size_t aFrom,
               const std::vector<QByteArrayView>& b, std::size_t bFrom, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (a[aFrom + i] != b[bFrom + i]) return false;
    }
    return true;
}

// A write leaves every line it does not touch as it was: it replaces one value in its line, or
// inserts one key line, or appends its section line and key line (after a blank line, perhaps).
void CheckOtherLinesKept(QByteArrayView before, QByteArrayView after, const WriteRequest& request,
                         bool keyExisted)
{
    const TextLines old = SplitLines(before);
    const TextLines now = SplitLines(after);
    FUZZ_CHECK(old.ByteOrderMark == now.ByteOrderMark);
    const std::vector<QByteArrayView>& a = old.Lines;
    const std::vector<QByteArrayView>& b = now.Lines;
    const QByteArray keyLine = request.Key + '=' + request.Value;
    const QByteArray sectionLine = '[' + request.Section + ']';

    if (keyExisted) {
        FUZZ_CHECK(b.size() == a.size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i] ? 1 : 0;
        FUZZ_CHECK(changed <= 1);
        return;
    }
    if (b.size() == a.size() + 1) {
        std::size_t at = 0;
        while (at < a.size() && a[at] == b[at]) ++at;
        FUZZ_CHECK(b[at] == keyLine);
        FUZZ_CHECK(SameLines(a, at, b, at + 1, a.size() - at));
        return;
    }
    FUZZ_CHECK(b.size() == a.size() + 2 || b.size() == a.size() + 3);
    FUZZ_CHECK(SameLines(a, 0, b, 0, a.size()));
    const std::size_t added = b.size() - a.size();
    if (added == 3) FUZZ_CHECK(b[a.size()].isEmpty());
    FUZZ_CHECK(b[b.size() - 2] == sectionLine);
    FUZZ_CHECK(b.back() == keyLine);
}

void CheckWrite(QByteArrayView text, const WriteRequest& request)
{
    const bool keyExisted = iniValue(text, request.Section, request.Key).has_value();
    const QByteArray written = WithIniValue(text, request.Section, request.Key, request.Value);

    FUZZ_CHECK(iniValue(written, request.Section, request.Key) == QByteArrayView(request.Value));
    for (const ProgramKey& key : kProgramKeys) {
        if (SameName(key.Section, request.Section) && SameName(key.Key, request.Key)) continue;
        FUZZ_CHECK(iniValue(written, key.Section, key.Key) == iniValue(text, key.Section, key.Key));
    }
    CheckOtherLinesKept(text, written, request, keyExisted);
    // Writing the same value again finds it in place and changes nothing.
    FUZZ_CHECK(WithIniValue(written, request.Section, request.Key, request.Value) == written);
}

// The request's key and every other key the program keeps in that section, written at once,
// leave what writing them one after the other leaves.
void CheckSectionWrite(QByteArrayView text, const WriteRequest& request)
{
    std::vector<QByteArray> values;
    values.reserve(std::size(kProgramKeys));  // the entries point into it
    std::vector<IniKeyValue> entries{{request.Key, request.Value}};
    for (const ProgramKey& key : kProgramKeys) {
        if (!SameName(key.Section, request.Section) || SameName(key.Key, request.Key)) continue;
        values.push_back(QByteArray::number(key.Default + int(values.size()) + 1));
        entries.push_back({key.Key, values.back()});
    }
    // The request's key first, last or in between, as the header's length picks.
    const auto first = std::ptrdiff_t(std::size_t(request.Value.size()) % entries.size());
    std::rotate(entries.begin(), entries.begin() + first, entries.end());

    QByteArray oneByOne = text.toByteArray();
    for (const IniKeyValue& entry : entries) {
        oneByOne = WithIniValue(oneByOne, request.Section, entry.key, entry.value);
    }
    FUZZ_CHECK(withIniValues(text, request.Section, entries) == oneByOne);
}

std::uint32_t Checksum(QByteArrayView bytes)
{
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return hash;
}

// The same read and write through IniFile, on a real file.
void CheckThroughFile(QByteArrayView text, const WriteRequest& request, std::uint32_t checksum)
{
    static const ScratchFile scratch(".ini");
    scratch.Write(text);
    IniFile ini(scratch.Path());
    for (const ProgramKey& key : kProgramKeys) {
        FUZZ_CHECK(ini.readInteger(key.Section, key.Key, key.Default) == ReadInteger(text, key));
    }

    const QString section = QString::fromUtf8(request.Section);
    const QString key = QString::fromUtf8(request.Key);
    const int value = parseIniInteger(request.Value).value_or(int(checksum));
    QByteArray expected;
    try {
        ini.writeInteger(section, key, value);
        expected = WithIniValue(text, section.toUtf8(), key.toUtf8(), QByteArray::number(value));
        FUZZ_CHECK(ini.readInteger(section, key, ~value) == value);
    } catch (const std::invalid_argument&) {
        // Only a name that the conversion from UTF-8 changed (a byte-order mark dropped, say)
        // may be refused, and a refused write leaves the file alone.
        FUZZ_CHECK(section.toUtf8() != request.Section || key.toUtf8() != request.Key);
        expected = text.toByteArray();
    }

    QFile file(scratch.Path());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    FUZZ_CHECK(file.readAll() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArrayView header = newline < 0 ? input : input.first(newline);
    const QByteArrayView text = newline < 0 ? QByteArrayView() : input.sliced(newline + 1);
    const WriteRequest request = ParseHeader(header);

    for (const ProgramKey& key : kProgramKeys) ReadInteger(text, key);
    CheckInteger(header);
    CheckInteger(request.Value);
    CheckWrite(text, request);
    CheckSectionWrite(text, request);

    const std::uint32_t checksum = Checksum(input);
    if (checksum % 16 == 0) CheckThroughFile(text, request, checksum);
    return 0;
}
