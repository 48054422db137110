/*
 * Builds a section reader or writer anew for each call, so the file name is the sole state kept
 * here and each write is saved before the call returns.
 */
#include "support/IniFile.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"

#include <utility>

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

const QString& IniFile::FileName() const
{
    return m_fileName;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return IniSection(m_fileName, section).ReadInteger(key, defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return IniSection(m_fileName, section).ReadBool(key, defaultValue);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    IniSectionWriter writer(m_fileName, section);
    writer.WriteInteger(key, value);
    // Comes last, once the writer has been given the key; an IniWriteError passes on to the
    // caller.
    writer.Save();
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    IniSectionWriter writer(m_fileName, section);
    writer.WriteBool(key, value);
    writer.Save();
}
