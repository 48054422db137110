#pragma once

// What saving may change in a settings file: the values of the program's own keys in the first
// section of each name, new keys and new sections. Every other line must come through byte for
// byte, in its order. The rules of the text form are those the settings API documents: lines end
// at '\n' (a '\r' before it, or at the very end, is part of the line end), a section line is
// '[' name ']' with blanks allowed, names match without regard to letter case, ';' and '#' start
// comments, a byte-order mark may lead the file, and of a section that occurs twice only the
// first counts.
#include "ui/RandomSettingsFile.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace startup {

// Bytes as readable text: printable ASCII as it is, every other byte as \xNN, a line end also
// as a real one where `breakLines` is set.
inline QString Readable(const QByteArray& bytes, bool breakLines = false)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        if (breakLines && c == '\n') text += QLatin1Char('\n');
    }
    return text;
}

struct TextLine {
    QByteArray content;  // without its line end
    QByteArray end;      // "\n", "\r\n", "\r" at the very end, or nothing
};

inline QList<TextLine> SplitLines(const QByteArray& text)
{
    QList<TextLine> lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype newline = text.indexOf('\n', pos);
        const qsizetype stop = newline < 0 ? text.size() : newline + 1;
        TextLine line{text.mid(pos, stop - pos), {}};
        if (line.content.endsWith('\n')) line.end = "\n";
        line.content.chop(line.end.size());
        if (line.content.endsWith('\r')) {
            line.end.prepend('\r');
            line.content.chop(1);
        }
        lines << line;
        pos = stop;
    }
    return lines;
}

inline QByteArray Trimmed(QByteArray text)
{
    while (text.startsWith(' ') || text.startsWith('\t')) text.remove(0, 1);
    while (text.endsWith(' ') || text.endsWith('\t')) text.chop(1);
    return text;
}

inline std::optional<QByteArray> SectionOf(const QByteArray& content)
{
    const QByteArray trimmed = Trimmed(content);
    const qsizetype close = trimmed.indexOf(']');
    if (!trimmed.startsWith('[') || close < 0) return std::nullopt;
    return Trimmed(trimmed.mid(1, close - 1)).toLower();
}

inline std::optional<QByteArray> KeyOf(const QByteArray& content)
{
    const QByteArray trimmed = Trimmed(content);
    if (trimmed.startsWith('[') || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return std::nullopt;
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return std::nullopt;
    const QByteArray key = Trimmed(content.left(equals)).toLower();
    if (key.isEmpty()) return std::nullopt;
    return key;
}

inline bool IsProgramKey(const Section& section, const QByteArray& lowerKey)
{
    for (int i = 0; i < section.count; ++i) {
        if (QByteArray(section.keys[i].name).toLower() == lowerKey) return true;
    }
    return false;
}

// For each line of `text`: whether saving may change it (a key of the program's own in the first
// section of its name).
inline QList<bool> ProgramLines(const QList<TextLine>& lines)
{
    QList<bool> program;
    QSet<QByteArray> seen;
    const Section* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray content = lines[i].content;
        if (i == 0 && content.startsWith("\xEF\xBB\xBF")) content.remove(0, 3);
        if (const auto name = SectionOf(content)) {
            current = nullptr;
            if (!seen.contains(*name)) {
                if (*name == "velt") current = &kVelt;
                if (*name == "main") current = &kMain;
            }
            seen.insert(*name);
            program << false;
            continue;
        }
        const auto key = KeyOf(content);
        program << (current && key && IsProgramKey(*current, *key));
    }
    return program;
}

// What a save may add: a key line of the program's, a new section of its own, a blank line.
inline bool Added(const TextLine& line)
{
    const QByteArray content = line.content;
    if (content.isEmpty() || content == "[Velt]" || content == "[Main]") return true;
    const auto key = KeyOf(content);
    return key && (IsProgramKey(kVelt, *key) || IsProgramKey(kMain, *key));
}

// Every way `after` fails to keep the lines of `before` that the save had to leave alone, one
// line each; empty when it kept them all. The last line of `before` may gain a line end, since a
// new line can only follow it after one.
inline QStringList LinesNotKept(const QByteArray& before, const QByteArray& after)
{
    const QList<TextLine> old = SplitLines(before);
    const QList<TextLine> now = SplitLines(after);
    const QList<bool> program = ProgramLines(old);
    QStringList faults;
    qsizetype at = 0;
    for (qsizetype i = 0; i < old.size(); ++i) {
        if (program[i]) continue;
        const bool last = i == old.size() - 1 && !old[i].end.endsWith('\n');
        const auto same = [&](const TextLine& line) {
            return line.content == old[i].content && (last || line.end == old[i].end);
        };
        qsizetype found = at;
        while (found < now.size() && !same(now[found]) && Added(now[found])) ++found;
        if (found == now.size() || !same(now[found])) {
            // One arg() call: a '%' in the file's bytes must not be taken for a placeholder.
            const QString saved = found < now.size() ? Readable(now[found].content + now[found].end)
                                                     : QStringLiteral("nothing");
            faults << QStringLiteral("line %1 \"%2\" is not kept (the save has \"%3\" there)")
                          .arg(QString::number(i + 1), Readable(old[i].content + old[i].end),
                               saved);
            return faults;
        }
        at = found + 1;
    }
    for (; at < now.size(); ++at) {
        if (!Added(now[at]))
            faults << QStringLiteral("line \"%1\" added").arg(Readable(now[at].content));
    }
    return faults;
}

}  // namespace startup
