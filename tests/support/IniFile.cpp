#include "support/IniFile.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"

#include <utility>

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

const QString& IniFile::FileName() const
{
    return fileName_;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return IniSection(fileName_, section).ReadInteger(key, defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return IniSection(fileName_, section).ReadBool(key, defaultValue);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    IniSectionWriter writer(fileName_, section);
    writer.WriteInteger(key, value);
    writer.Save();
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    IniSectionWriter writer(fileName_, section);
    writer.WriteBool(key, value);
    writer.Save();
}
