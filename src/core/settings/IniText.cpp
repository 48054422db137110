#include "core/settings/IniText.h"

#include <algorithm>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isBlank(char c)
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
    explicit LineReader(QByteArrayView text) : m_text(text)
    {
        if (m_text.startsWith(kByteOrderMark)) m_pos = sizeof kByteOrderMark - 1;
    }

    bool next(Line& line)
    {
        if (m_pos >= m_text.size()) return false;
        const qsizetype newline = m_text.indexOf('\n', m_pos);
        const qsizetype end = newline < 0 ? m_text.size() : newline;
        qsizetype contentEnd = end;
        if (contentEnd > m_pos && m_text.at(contentEnd - 1) == '\r') --contentEnd;
        line.begin = m_pos;
        line.content = m_text.sliced(m_pos, contentEnd - m_pos);
        line.next = newline < 0 ? m_text.size() : newline + 1;
        m_pos = line.next;
        return true;
    }

    // Moves on to the next line that starts, after blanks, with '[', and reads it; false when
    // there is none. Only the '[' characters of the text are looked at on the way, so skipping
    // a file's comments costs little more than searching it for one character.
    bool nextBracketLine(Line& line)
    {
        while (m_pos < m_text.size()) {
            const qsizetype bracket = m_text.indexOf('[', m_pos);
            if (bracket < 0) break;
            qsizetype begin = bracket;
            while (begin > m_pos && isBlank(m_text.at(begin - 1))) --begin;
            if (begin == m_pos || m_text.at(begin - 1) == '\n') {
                m_pos = begin;
                return next(line);
            }
            // The '[' stands inside a line; the rest of that line cannot hold one that counts.
            const qsizetype newline = m_text.indexOf('\n', bracket);
            m_pos = newline < 0 ? m_text.size() : newline + 1;
        }
        m_pos = m_text.size();
        return false;
    }

  private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// The name of a section line; nothing when the line is no section line.
std::optional<QByteArrayView> sectionName(QByteArrayView content)
{
    const QByteArrayView trimmed = trimBlanks(content);
    if (!trimmed.startsWith('[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    if (close < 0) return std::nullopt;
    return trimBlanks(trimmed.sliced(1, close - 1));
}

struct KeyLine {
    QByteArrayView key;
    qsizetype valueBegin = 0;  // offsets within the line's content
    qsizetype valueEnd = 0;
};

// A key line's parts; nothing for any other line.
std::optional<KeyLine> parseKeyLine(QByteArrayView content)
{
    const QByteArrayView trimmed = trimBlanks(content);
    if (trimmed.startsWith('[') || trimmed.startsWith(';') || trimmed.startsWith('#')) {
        return std::nullopt;
    }
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return std::nullopt;
    KeyLine line;
    line.key = trimBlanks(content.first(equals));
    if (line.key.isEmpty()) return std::nullopt;
    const QByteArrayView value = trimBlanks(content.sliced(equals + 1));
    line.valueBegin = value.data() - content.data();
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArrayView lineEndOf(QByteArrayView text)
{
    const qsizetype newline = text.indexOf('\n');
    if (newline > 0 && text.at(newline - 1) == '\r') return "\r\n";
    return "\n";
}

// True when the text, after any byte-order mark, holds nothing or its last line is empty. The
// text is empty or ends with a line end.
bool endsWithEmptyLine(QByteArrayView text)
{
    if (text.startsWith(kByteOrderMark)) text = text.sliced(sizeof kByteOrderMark - 1);
    if (text.isEmpty()) return true;
    text.chop(text.endsWith("\r\n") ? 2 : 1);
    return text.isEmpty() || text.endsWith('\n');
}

// A key line of the scanned section; the value's place is counted in the whole text.
struct KeyAt {
    QByteArrayView key;
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
};

// The first section of a name, as found in one pass over the text.
struct SectionScan {
    bool found = false;
    QList<KeyAt> keys;
    // Just after the line end of the section's last key line, or of its section line when it has
    // no keys: where a new key goes.
    qsizetype insertAt = 0;
};

SectionScan scanSection(QByteArrayView text, QByteArrayView section)
{
    SectionScan scan;
    LineReader reader(text);
    Line line;
    // Lines before the section count for nothing, unless they are section lines.
    while (!scan.found && reader.nextBracketLine(line)) {
        const std::optional<QByteArrayView> name = sectionName(line.content);
        if (name && sameName(*name, section)) {
            scan.found = true;
            scan.insertAt = line.next;
        }
    }
    // Only the first section of that name counts; it ends where the next section starts.
    while (scan.found && reader.next(line) && !sectionName(line.content)) {
        const std::optional<KeyLine> keyLine = parseKeyLine(line.content);
        if (!keyLine) continue;
        scan.keys.append(
            {keyLine->key, line.begin + keyLine->valueBegin, line.begin + keyLine->valueEnd});
        scan.insertAt = line.next;
    }
    return scan;
}

const KeyAt* firstKeyNamed(const SectionScan& scan, QByteArrayView key)
{
    for (const KeyAt& at : scan.keys) {
        if (sameName(at.key, key)) return &at;
    }
    return nullptr;
}

// The lines of the keys that the section lacks, to go in at `insertAt`. They come out as if each
// key were added by a write of its own: the line end of the first new line is taken from the
// text, and that of every later one from the text as it is with the first line added (which
// differs only for a text that had no line end at all).
QByteArray newKeyLines(QByteArrayView text, QByteArrayView section, const SectionScan& scan,
                       qsizetype insertAt, const QList<const IniKeyValue*>& newKeys)
{
    const QByteArrayView before = text.first(insertAt);
    // What the new lines depend on of the text before them (a byte-order mark, the last line
    // end, an empty last line) lies in its last few bytes, or in all of a short text.
    constexpr qsizetype kContext = 8;
    QByteArray lines = (before.size() <= kContext ? before : before.last(kContext)).toByteArray();
    const qsizetype context = lines.size();
    const bool textHasLineEnd = text.contains('\n');

    QByteArrayView lineEnd = lineEndOf(text);
    // The line we add after may be the last one, without a line end of its own, or with only
    // the '\r' of one; that '\r' already ends the line, so it just gets its '\n' (a whole line
    // end after it would make the '\r' part of the line's value).
    if (!before.isEmpty() && !before.endsWith('\n') && before != kByteOrderMark) {
        lines.append(before.endsWith('\r') ? QByteArrayView("\n") : lineEnd);
    }
    if (!scan.found) {
        // A blank line sets the new section apart from the one before it.
        if (!endsWithEmptyLine(lines)) lines.append(lineEnd);
        lines.append('[').append(section).append(']').append(lineEnd);
    }
    for (qsizetype i = 0; i < newKeys.size(); ++i) {
        lines.append(newKeys[i]->key).append('=').append(newKeys[i]->value).append(lineEnd);
        if (i == 0 && !textHasLineEnd) lineEnd = lineEndOf(lines);
    }
    return lines.sliced(context);
}

}  // namespace

QByteArrayView trimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) ++begin;
    while (end > begin && isBlank(text.at(end - 1))) --end;
    return text.sliced(begin, end - begin);
}

QList<IniKeyValue> iniSectionKeys(QByteArrayView text, QByteArrayView section)
{
    QList<IniKeyValue> keys;
    for (const KeyAt& at : scanSection(text, section).keys) {
        keys.append({at.key, text.sliced(at.valueBegin, at.valueEnd - at.valueBegin)});
    }
    return keys;
}

std::optional<QByteArrayView> iniValue(QByteArrayView text, QByteArrayView section,
                                       QByteArrayView key)
{
    const SectionScan scan = scanSection(text, section);
    const KeyAt* at = firstKeyNamed(scan, key);
    if (!at) return std::nullopt;
    return text.sliced(at->valueBegin, at->valueEnd - at->valueBegin);
}

QByteArray IniEditedText::joined() const
{
    qsizetype size = 0;
    for (QByteArrayView stretch : stretches) size += stretch.size();
    QByteArray joined;
    joined.reserve(size);
    for (QByteArrayView stretch : stretches) joined.append(stretch);
    return joined;
}

IniEditedText editIniValues(QByteArrayView text, QByteArrayView section,
                            std::span<const IniKeyValue> entries)
{
    const SectionScan scan = scanSection(text, section);
    struct Replacement {
        const KeyAt* at;
        QByteArrayView value;
    };
    QList<Replacement> replacements;
    QList<const IniKeyValue*> newKeys;
    for (const IniKeyValue& entry : entries) {
        if (const KeyAt* at = firstKeyNamed(scan, entry.key)) {
            replacements.append({at, entry.value});
        } else {
            newKeys.append(&entry);
        }
    }
    // Each key's place in the text is known, so all of them are set in one pass in the order
    // they stand.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) {
                  return a.at->valueBegin < b.at->valueBegin;
              });

    const qsizetype insertAt = scan.found ? scan.insertAt : text.size();
    IniEditedText edited;
    qsizetype copied = 0;
    for (const Replacement& replacement : replacements) {
        edited.stretches.push_back(text.sliced(copied, replacement.at->valueBegin - copied));
        edited.stretches.push_back(replacement.value);
        copied = replacement.at->valueEnd;
    }
    edited.stretches.push_back(text.sliced(copied, insertAt - copied));
    if (!newKeys.isEmpty()) {
        edited.addedLines = newKeyLines(text, section, scan, insertAt, newKeys);
        edited.stretches.emplace_back(edited.addedLines);
    }
    edited.stretches.push_back(text.sliced(insertAt));
    return edited;
}

QByteArray withIniValues(QByteArrayView text, QByteArrayView section,
                         std::span<const IniKeyValue> entries)
{
    return editIniValues(text, section, entries).joined();
}
