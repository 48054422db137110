#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <span>
#include <vector>

// The INI text form, worked on as raw bytes so that whatever a file holds (other line ends, a
// byte-order mark, comments, binary junk) passes through a write unchanged.
//
// A section line holds its name in square brackets; a key line holds key, '=', value. Blanks
// (spaces and tabs) around names and values do not count, and names match without regard to
// letter case. Lines that start with ';' or '#' are comments. Keys before the first section
// belong to none. Where a section or key occurs twice, the first one counts.

// `text` without the spaces and tabs at either end.
QByteArrayView trimBlanks(QByteArrayView text);

// A key line's key and value, both without their surrounding blanks; or a key and the value to
// store under it.
struct IniKeyValue {
    QByteArrayView key;
    QByteArrayView value;
};

// The key lines of the first section of that name, in the order they stand; none when the section
// is missing. A key may occur more than once.
QList<IniKeyValue> iniSectionKeys(QByteArrayView text, QByteArrayView section);

// The value of a key, without its surrounding blanks; nothing when the section or key is missing.
std::optional<QByteArrayView> iniValue(QByteArrayView text, QByteArrayView section,
                                       QByteArrayView key);

// A text made by setting keys, as the stretches it is made of, in order: pieces of the old text
// and of the values set, which must outlive it, and the lines it adds, which it holds itself.
struct IniEditedText {
    std::vector<QByteArrayView> stretches;
    QByteArray addedLines;

    QByteArray joined() const;
};

// `text` with each key of `entries` set to its value, exactly as if they were set one after the
// other in their order: an existing value is replaced where it stands, a new key goes after the
// last key of its section, a new section goes at the end of the text. Every other byte is kept;
// new lines end the way the text's first line does. The keys must differ from each other.
IniEditedText editIniValues(QByteArrayView text, QByteArrayView section,
                            std::span<const IniKeyValue> entries);
// The same, joined into one text.
QByteArray withIniValues(QByteArrayView text, QByteArrayView section,
                         std::span<const IniKeyValue> entries);
