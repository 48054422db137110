#include "core/settings/IniSectionWriter.h"

#include "core/settings/IniText.h"
#include "core/settings/IniWriteError.h"
#include "core/settings/WholeFile.h"

#include <stdexcept>
#include <vector>

namespace {

// Refuses names that would not read back as themselves or would break the file's structure.
bool IsUnfitName(const QString& name)
{
    return name.isEmpty() || name.contains(u'\n') || name.contains(u'\r') || name.front() == u' ' ||
           name.front() == u'\t' || name.back() == u' ' || name.back() == u'\t';
}

void CheckSectionName(const QString& section)
{
    if (IsUnfitName(section) || section.contains(u']')) {
        throw std::invalid_argument("Invalid INI section name: \"" + section.toStdString() + '"');
    }
}

void CheckKeyName(const QString& key)
{
    if (IsUnfitName(key) || key.contains(u'=') || key.front() == u'[' || key.front() == u';' ||
        key.front() == u'#') {
        throw std::invalid_argument("Invalid INI key name: \"" + key.toStdString() + '"');
    }
}

}  // namespace

IniSectionWriter::IniSectionWriter(QString fileName, const QString& section)
    : m_fileName(std::move(fileName))
{
    CheckSectionName(section);
    m_section = section.toUtf8();
}

void IniSectionWriter::WriteInteger(const QString& key, int value)
{
    CheckKeyName(key);
    QByteArray name = key.toUtf8();
    for (const auto& [written, _] : m_values) {
        // A second value would land on the first one's line.
        if (written.compare(name, Qt::CaseInsensitive) == 0) {
            throw std::invalid_argument("INI key written twice: \"" + key.toStdString() + '"');
        }
    }
    m_values.append({std::move(name), QByteArray::number(value)});
}

void IniSectionWriter::WriteBool(const QString& key, bool value)
{
    WriteInteger(key, value ? 1 : 0);
}

void IniSectionWriter::Save() const
{
    const WholeFile file(m_fileName);
    // Replacing a file we could not read would lose what it holds.
    if (file.State() == WholeFileState::Unreadable) throw IniWriteError(m_fileName);
    std::vector<IniKeyValue> entries;
    entries.reserve(std::size_t(m_values.size()));
    for (const auto& [key, value] : m_values) entries.push_back({key, value});
    // Written straight from the file as read, stretch by stretch: a large file is not copied.
    const IniEditedText updated = EditIniValues(file.Contents(), m_section, entries);
    if (!ReplaceWholeFile(m_fileName, updated.stretches, file.Contents())) {
        throw IniWriteError(m_fileName);
    }
}
