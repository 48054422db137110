#include "core/settings/IniSectionWriter.h"

#include "core/settings/IniText.h"
#include "core/settings/IniWriteError.h"
#include "core/settings/WholeFile.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Refuses names that would not read back as themselves or would break the file's structure.
bool isUnfitName(const QString& name)
{
    return name.isEmpty() || name.contains(u'\n') || name.contains(u'\r') || name.front() == u' ' ||
           name.front() == u'\t' || name.back() == u' ' || name.back() == u'\t';
}

void checkSectionName(const QString& section)
{
    if (isUnfitName(section) || section.contains(u']')) {
        throw std::invalid_argument("Invalid INI section name: \"" + section.toStdString() + '"');
    }
}

void checkKeyName(const QString& key)
{
    if (isUnfitName(key) || key.contains(u'=') || key.front() == u'[' || key.front() == u';' ||
        key.front() == u'#') {
        throw std::invalid_argument("Invalid INI key name: \"" + key.toStdString() + '"');
    }
}

}  // namespace

IniSectionWriter::IniSectionWriter(QString fileName, const QString& section)
    : m_fileName(std::move(fileName))
{
    checkSectionName(section);
    m_section = section.toUtf8();
}

void IniSectionWriter::writeInteger(const QString& key, int value)
{
    add(key, QByteArray::number(value));
}

void IniSectionWriter::writeBool(const QString& key, bool value)
{
    writeInteger(key, value ? 1 : 0);
}

void IniSectionWriter::writeText(const QString& key, const QByteArray& value)
{
    // Blanks inside a value are kept by a read, those at either end are not; a control byte
    // could end the line.
    const bool printable =
        std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c < 0x7f; });
    const bool readsBack = value.isEmpty() || (value.front() != ' ' && value.back() != ' ');
    if (!printable || !readsBack) {
        throw std::invalid_argument("Invalid INI value for \"" + key.toStdString() + '"');
    }
    add(key, value);
}

void IniSectionWriter::add(const QString& key, QByteArray value)
{
    checkKeyName(key);
    QByteArray name = key.toUtf8();
    for (const auto& [written, _] : m_values) {
        // A second value would land on the first one's line.
        if (written.compare(name, Qt::CaseInsensitive) == 0) {
            throw std::invalid_argument("INI key written twice: \"" + key.toStdString() + '"');
        }
    }
    m_values.append({std::move(name), std::move(value)});
}

void IniSectionWriter::save() const
{
    const WholeFile file(m_fileName);
    // Replacing a file we could not read would lose what it holds.
    if (file.state() == WholeFileState::Unreadable) throw IniWriteError(m_fileName);
    std::vector<IniKeyValue> entries;
    entries.reserve(std::size_t(m_values.size()));
    for (const auto& [key, value] : m_values) entries.push_back({key, value});
    // Written straight from the file as read, stretch by stretch: a large file is not copied.
    const IniEditedText updated = editIniValues(file.contents(), m_section, entries);
    if (!replaceWholeFile(m_fileName, updated.stretches, file.contents())) {
        throw IniWriteError(m_fileName);
    }
}
