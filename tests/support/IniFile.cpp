#include "support/IniFile.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"

#include <utility>

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

const QString& IniFile::fileName() const
{
    return m_fileName;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return IniSection(m_fileName, section).readInteger(key, defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return IniSection(m_fileName, section).readBool(key, defaultValue);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    IniSectionWriter writer(m_fileName, section);
    writer.writeInteger(key, value);
    writer.save();
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    IniSectionWriter writer(m_fileName, section);
    writer.writeBool(key, value);
    writer.save();
}
