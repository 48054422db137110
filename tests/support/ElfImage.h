#pragma once

// Small little-endian ELF files for tests of the section reader: a header, the section
// contents, the section-name table and the section header table, in that order.

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace ElfImage {

enum class Class { Elf32, Elf64 };

inline constexpr quint32 ProgBits = 1;
inline constexpr quint32 StringTable = 3;
inline constexpr quint32 NoBits = 8;

struct Section {
    QByteArray Name;
    QByteArray Data;
    quint32 Type = ProgBits;
};

// Where the fields of the file header sit, for tests that damage them.
struct HeaderFields {
    int SectionTableOffset, SectionEntrySize, SectionCount, NameIndex;
    int SectionHeaderSize, SectionOffsetField, SectionSizeField;
};

inline HeaderFields Fields(Class elfClass)
{
    return elfClass == Class::Elf64 ? HeaderFields{40, 58, 60, 62, 64, 24, 32}
                                    : HeaderFields{32, 46, 48, 50, 40, 16, 20};
}

struct Image {
    QByteArray Bytes;
    quint64 SectionTableOffset = 0;
    quint64 NameTableOffset = 0;
};

// With `extendedNumbering` the header holds 0 sections and name index 0xFFFF, and the real
// values stand in section 0, as linkers write files with very many sections.
inline Image Make(Class elfClass, const std::vector<Section>& sections,
                  bool extendedNumbering = false)
{
    const bool wide = elfClass == Class::Elf64;
    const int headerSize = wide ? 64 : 52;
    const HeaderFields fields = Fields(elfClass);

    auto put16 = [](QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [](QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto putWord = [&](QByteArray& b, qsizetype at, quint64 v) {
        if (wide)
            qToLittleEndian<quint64>(v, b.data() + at);
        else
            qToLittleEndian<quint32>(quint32(v), b.data() + at);
    };

    Image image;
    QByteArray& out = image.Bytes;
    out = QByteArray(headerSize, '\0');
    out[0] = '\x7F';
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'F';
    out[4] = wide ? 2 : 1;
    out[5] = 1;                     // little-endian
    out[6] = 1;                     // version
    put16(out, 16, 2);              // executable
    put16(out, 18, wide ? 62 : 3);  // x86-64 / i386
    put32(out, 20, 1);
    put16(out, wide ? 52 : 40, quint16(headerSize));

    struct Placed {
        quint32 name, type;
        quint64 offset, size;
    };
    std::vector<Placed> placed;
    QByteArray names(1, '\0');
    placed.push_back({0, 0, 0, 0});  // the null section
    for (const Section& section : sections) {
        const quint64 offset = quint64(out.size());
        if (section.Type != NoBits) out.append(section.Data);
        placed.push_back(
            {quint32(names.size()), section.Type, offset, quint64(section.Data.size())});
        names.append(section.Name).append('\0');
    }
    const quint32 nameIndex = quint32(placed.size());
    const quint32 nameOfNames = quint32(names.size());
    names.append(".shstrtab").append('\0');
    image.NameTableOffset = quint64(out.size());
    placed.push_back({nameOfNames, StringTable, image.NameTableOffset, quint64(names.size())});
    out.append(names);
    while (out.size() % 8) out.append('\0');

    image.SectionTableOffset = quint64(out.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        QByteArray header(fields.SectionHeaderSize, '\0');
        put32(header, 0, placed[i].name);
        put32(header, 4, placed[i].type);
        putWord(header, fields.SectionOffsetField, placed[i].offset);
        putWord(header, fields.SectionSizeField, placed[i].size);
        if (i == 0 && extendedNumbering) {
            putWord(header, fields.SectionSizeField, placed.size());
            put32(header, wide ? 40 : 24, nameIndex);  // sh_link
        }
        out.append(header);
    }

    putWord(out, fields.SectionTableOffset, image.SectionTableOffset);
    put16(out, fields.SectionEntrySize, quint16(fields.SectionHeaderSize));
    put16(out, fields.SectionCount, extendedNumbering ? 0 : quint16(placed.size()));
    put16(out, fields.NameIndex, extendedNumbering ? 0xFFFF : quint16(nameIndex));
    return image;
}

}  // namespace ElfImage
