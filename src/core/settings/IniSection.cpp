#include "core/settings/IniSection.h"

#include "core/settings/IniNumber.h"
#include "core/settings/IniText.h"
#include "core/settings/WholeFile.h"

IniSection::IniSection(const QString& fileName, const QString& section)
    : IniSection(ofText(WholeFile(fileName).contents(), section))
{}

IniSection IniSection::ofText(QByteArrayView text, const QString& section)
{
    IniSection read;
    for (const IniKeyValue& line : iniSectionKeys(text, section.toUtf8())) {
        read.m_keys.append({line.key.toByteArray(), line.value.toByteArray()});
    }
    return read;
}

int IniSection::readInteger(const QString& key, int defaultValue) const
{
    const std::optional<QByteArray> value = readText(key);
    if (!value) return defaultValue;
    return parseIniInteger(*value).value_or(defaultValue);
}

std::optional<QByteArray> IniSection::readText(const QString& key) const
{
    const QByteArray name = key.toUtf8();
    for (const auto& [lineKey, value] : m_keys) {
        if (lineKey.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

bool IniSection::readBool(const QString& key, bool defaultValue) const
{
    return readInteger(key, defaultValue ? 1 : 0) != 0;
}
