#pragma once

#include "core/settings/IniWriteError.h"

#include <QString>

// One key at a time of an INI file: each call is a section read (core/settings/IniSection.h) or a
// section write (core/settings/IniSectionWriter.h) of that one key. Nothing is kept between calls,
// so changes made by others in between count. A window reads and writes its whole section at once
// with those two classes instead.
class IniFile {
  public:
    explicit IniFile(QString fileName);

    const QString& fileName() const;

    // The key's value, or `defaultValue` when the file, the section or the key is missing, the
    // file cannot be read, or the value is not a whole number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero number reads as true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Stores the value in decimal, creating the file when it is missing and keeping every other
    // line as it was. The file is replaced as a whole (core/settings/WholeFile.h). Throws
    // IniWriteError when the file cannot be read or written, and std::invalid_argument for a
    // name that cannot stand in an INI file.
    void writeInteger(const QString& section, const QString& key, int value);
    // Writes 1 for true and 0 for false.
    void writeBool(const QString& section, const QString& key, bool value);

  private:
    QString m_fileName;
};
