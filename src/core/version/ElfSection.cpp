#include "core/version/ElfSection.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace version {

namespace {

constexpr unsigned char ElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr int ClassOffset = 4;
constexpr int DataOffset = 5;
constexpr char Class32 = 1;
constexpr char Class64 = 2;
constexpr char LittleEndian = 1;
constexpr quint32 NoBitsType = 8;          // SHT_NOBITS: occupies no room in the file
constexpr quint32 ExtendedIndex = 0xFFFF;  // SHN_XINDEX
// Section counts beyond this come only from damaged files; it keeps a bad header from turning
// into a long walk.
constexpr quint64 MaxSections = 1u << 20;
constexpr qint64 MaxNameTableSize = qint64{16} * 1024 * 1024;

// Where the fields sit for one ELF class.
struct Layout {
    int HeaderSize;
    int SectionTableOffsetField, SectionEntrySizeField, SectionCountField, NameIndexField;
    int SectionHeaderSize;
    int NameField, TypeField, OffsetField, SizeField, LinkField;
    int WordSize;  // of addresses and offsets
};

constexpr Layout Elf32{52, 32, 46, 48, 50, 40, 0, 4, 16, 20, 24, 4};
constexpr Layout Elf64{64, 40, 58, 60, 62, 64, 0, 4, 24, 32, 40, 8};

struct SectionHeader {
    quint32 Name = 0;
    quint32 Type = 0;
    quint64 Offset = 0;
    quint64 Size = 0;
    quint32 Link = 0;
};

class ElfReader {
  public:
    explicit ElfReader(QFile& file) : m_file(file), m_fileSize(quint64(file.size())) {}

    // `size` bytes at `offset`, or nothing when they do not lie wholly inside the file.
    std::optional<QByteArray> read(quint64 offset, quint64 size)
    {
        if (offset > m_fileSize || size > m_fileSize - offset) return std::nullopt;
        if (!m_file.seek(qint64(offset))) return std::nullopt;
        QByteArray data = m_file.read(qint64(size));
        if (quint64(data.size()) != size) return std::nullopt;
        return data;
    }

    std::optional<QByteArray> find(QByteArrayView name, qint64 maxSize)
    {
        std::optional<QByteArray> ident = read(0, 16);
        if (!ident || !std::equal(std::begin(ElfMagic), std::end(ElfMagic),
                                  reinterpret_cast<const unsigned char*>(ident->constData())))
            return std::nullopt;
        if ((*ident)[DataOffset] != LittleEndian) return std::nullopt;
        if ((*ident)[ClassOffset] == Class32)
            m_layout = &Elf32;
        else if ((*ident)[ClassOffset] == Class64)
            m_layout = &Elf64;
        else
            return std::nullopt;

        std::optional<QByteArray> header = read(0, quint64(m_layout->HeaderSize));
        if (!header) return std::nullopt;
        m_tableOffset = word(*header, m_layout->SectionTableOffsetField);
        m_entrySize = half(*header, m_layout->SectionEntrySizeField);
        quint64 count = half(*header, m_layout->SectionCountField);
        quint32 nameIndex = half(*header, m_layout->NameIndexField);
        if (m_tableOffset == 0 || m_entrySize < quint64(m_layout->SectionHeaderSize))
            return std::nullopt;

        // With many sections the real count and name-table index live in section 0.
        std::optional<SectionHeader> first = sectionAt(0);
        if (!first) return std::nullopt;
        if (count == 0) count = first->Size;
        if (nameIndex == ExtendedIndex) nameIndex = first->Link;
        if (count == 0 || count > MaxSections || nameIndex >= count) return std::nullopt;
        // The whole table must lie in the file, not just the entries a search happens to visit.
        if (!sectionAt(count - 1)) return std::nullopt;
        m_count = count;

        std::optional<SectionHeader> names = sectionAt(nameIndex);
        if (!names || names->Type == NoBitsType || names->Size > quint64(MaxNameTableSize))
            return std::nullopt;
        std::optional<QByteArray> nameTable = read(names->Offset, names->Size);
        if (!nameTable) return std::nullopt;

        for (quint64 index = 0; index < m_count; ++index) {
            std::optional<SectionHeader> section = sectionAt(index);
            if (!section) return std::nullopt;
            if (nameAt(*nameTable, section->Name) != name) continue;
            if (section->Type == NoBitsType || section->Size > quint64(maxSize))
                return std::nullopt;
            return read(section->Offset, section->Size);
        }
        return std::nullopt;
    }

  private:
    quint64 word(const QByteArray& data, int offset) const
    {
        return m_layout->WordSize == 8 ? qFromLittleEndian<quint64>(data.constData() + offset)
                                       : qFromLittleEndian<quint32>(data.constData() + offset);
    }
    static quint32 half(const QByteArray& data, int offset)
    {
        return qFromLittleEndian<quint16>(data.constData() + offset);
    }
    static quint32 long32(const QByteArray& data, int offset)
    {
        return qFromLittleEndian<quint32>(data.constData() + offset);
    }

    std::optional<SectionHeader> sectionAt(quint64 index)
    {
        if (index > MaxSections) return std::nullopt;
        // Both factors are bounded (index by MaxSections, entry size by 16 bits): no overflow.
        const quint64 relative = index * m_entrySize;
        if (relative > m_fileSize || m_tableOffset > m_fileSize - relative) return std::nullopt;
        std::optional<QByteArray> data =
            read(m_tableOffset + relative, quint64(m_layout->SectionHeaderSize));
        if (!data) return std::nullopt;
        return SectionHeader{long32(*data, m_layout->NameField), long32(*data, m_layout->TypeField),
                             word(*data, m_layout->OffsetField), word(*data, m_layout->SizeField),
                             long32(*data, m_layout->LinkField)};
    }

    // The null-terminated name at `offset` of the name table; empty when it runs off the end.
    static QByteArrayView nameAt(const QByteArray& table, quint32 offset)
    {
        if (offset >= quint64(table.size())) return {};
        const qsizetype end = table.indexOf('\0', offset);
        if (end < 0) return {};
        return QByteArrayView(table.constData() + offset, end - offset);
    }

    QFile& m_file;
    quint64 m_fileSize;
    const Layout* m_layout = nullptr;
    quint64 m_tableOffset = 0;
    quint64 m_entrySize = 0;
    quint64 m_count = 0;
};

}  // namespace

std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView name,
                                         qint64 maxSize)
{
    // Only regular files: opening a pipe or device could block or never end.
    if (name.isEmpty() || !QFileInfo(fileName).isFile()) return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return ElfReader(file).find(name, maxSize);
}

}  // namespace version
