#include "settings/IniText.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Where a key's value stands in an INI text, or where the key would go.
struct IniLocation {
    bool sectionFound = false;
    bool keyFound = false;
    // The value without its surrounding blanks (when the key was found).
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
    // Just after the line end of the section's last key line, or of its section line when it has
    // no keys (when the section was found but not the key).
    qsizetype insertAt = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One line of the text: `content` excludes its line end, which ends at `next`.
struct Line {
    qsizetype begin = 0;
    QByteArrayView content;
    qsizetype next = 0;
};

// Walks the text line by line; a '\r' before the '\n' (or at the very end) belongs to the line
// end, not to the line.
class LineReader {
public:
    explicit LineReader(QByteArrayView text) : text_(text)
    {
        if (text_.startsWith(kByteOrderMark)) pos_ = sizeof kByteOrderMark - 1;
    }

    bool Next(Line& line)
    {
        if (pos_ >= text_.size()) return false;
        const qsizetype newline = text_.indexOf('\n', pos_);
        const qsizetype end = newline < 0 ? text_.size() : newline;
        qsizetype contentEnd = end;
        if (contentEnd > pos_ && text_.at(contentEnd - 1) == '\r') --contentEnd;
        line.begin = pos_;
        line.content = text_.sliced(pos_, contentEnd - pos_);
        line.next = newline < 0 ? text_.size() : newline + 1;
        pos_ = line.next;
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

// The name of a section line; nothing when the line is no section line.
std::optional<QByteArrayView> SectionName(QByteArrayView content)
{
    const QByteArrayView trimmed = TrimBlanks(content);
    if (!trimmed.startsWith('[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    if (close < 0) return std::nullopt;
    return TrimBlanks(trimmed.sliced(1, close - 1));
}

struct KeyLine {
    QByteArrayView key;
    qsizetype valueBegin = 0;  // offsets within the line's content
    qsizetype valueEnd = 0;
};

// A key line's parts; nothing for any other line.
std::optional<KeyLine> ParseKeyLine(QByteArrayView content)
{
    const QByteArrayView trimmed = TrimBlanks(content);
    if (trimmed.startsWith('[') || trimmed.startsWith(';') || trimmed.startsWith('#')) {
        return std::nullopt;
    }
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return std::nullopt;
    KeyLine line;
    line.key = TrimBlanks(content.first(equals));
    if (line.key.isEmpty()) return std::nullopt;
    const QByteArrayView value = TrimBlanks(content.sliced(equals + 1));
    line.valueBegin = value.data() - content.data();
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArrayView LineEndOf(QByteArrayView text)
{
    const qsizetype newline = text.indexOf('\n');
    if (newline > 0 && text.at(newline - 1) == '\r') return "\r\n";
    return "\n";
}

// True when the text, after any byte-order mark, holds nothing or its last line is empty. The
// text is empty or ends with a line end.
bool EndsWithEmptyLine(QByteArrayView text)
{
    if (text.startsWith(kByteOrderMark)) text = text.sliced(sizeof kByteOrderMark - 1);
    if (text.isEmpty()) return true;
    text.chop(text.endsWith("\r\n") ? 2 : 1);
    return text.isEmpty() || text.endsWith('\n');
}

IniLocation LocateIniKey(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    IniLocation location;
    LineReader reader(text);
    Line line;
    bool inSection = false;
    while (reader.Next(line)) {
        if (const std::optional<QByteArrayView> name = SectionName(line.content)) {
            // Only the first section of that name counts.
            if (location.sectionFound) break;
            inSection = SameName(*name, section);
            if (inSection) {
                location.sectionFound = true;
                location.insertAt = line.next;
            }
            continue;
        }
        if (!inSection) continue;
        const std::optional<KeyLine> keyLine = ParseKeyLine(line.content);
        if (!keyLine) continue;
        location.insertAt = line.next;
        if (SameName(keyLine->key, key)) {
            location.keyFound = true;
            location.valueBegin = line.begin + keyLine->valueBegin;
            location.valueEnd = line.begin + keyLine->valueEnd;
            break;
        }
    }
    return location;
}

}  // namespace

QByteArrayView TrimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin))) ++begin;
    while (end > begin && IsBlank(text.at(end - 1))) --end;
    return text.sliced(begin, end - begin);
}

std::optional<QByteArrayView> IniValue(QByteArrayView text, QByteArrayView section,
                                       QByteArrayView key)
{
    const IniLocation location = LocateIniKey(text, section, key);
    if (!location.keyFound) return std::nullopt;
    return text.sliced(location.valueBegin, location.valueEnd - location.valueBegin);
}

QByteArray WithIniValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                        QByteArrayView value)
{
    const IniLocation location = LocateIniKey(text, section, key);
    const QByteArrayView lineEnd = LineEndOf(text);
    QByteArray result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 16);

    if (location.keyFound) {
        result.append(text.first(location.valueBegin));
        result.append(value);
        result.append(text.sliced(location.valueEnd));
        return result;
    }

    const qsizetype insertAt = location.sectionFound ? location.insertAt : text.size();
    const QByteArrayView before = text.first(insertAt);
    result.append(before);
    // The line we add after may be the last one, without a line end of its own, or with only
    // the '\r' of one; that '\r' already ends the line, so it just gets its '\n' (a whole line
    // end after it would make the '\r' part of the line's value).
    if (!before.isEmpty() && !before.endsWith('\n') && before != kByteOrderMark) {
        result.append(before.endsWith('\r') ? QByteArrayView("\n") : lineEnd);
    }
    if (!location.sectionFound) {
        // A blank line sets the new section apart from the one before it.
        if (!EndsWithEmptyLine(result)) result.append(lineEnd);
        result.append('[').append(section).append(']').append(lineEnd);
    }
    result.append(key).append('=').append(value).append(lineEnd);
    result.append(text.sliced(insertAt));
    return result;
}
