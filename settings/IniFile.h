#pragma once

#include <QString>

#include <stdexcept>

// A write to the settings file that could not be carried out.
class IniWriteError : public std::runtime_error {
public:
    // The message is "Unable to write to " followed by the file's full path.
    explicit IniWriteError(const QString& fileName);
};

// Reads and writes whole numbers in an INI file (see settings/IniText.h for the text form and
// settings/IniNumber.h for what reads as a number). Nothing is kept between calls: every read and
// write opens the file, does its work and closes it, so changes made by others in between count.
class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& FileName() const;

    // The key's value, or `defaultValue` when the file, the section or the key is missing, the
    // file cannot be read, or the value is not a whole number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero number reads as true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Stores the value in decimal, creating the file when it is missing and keeping every other
    // line as it was. The file is replaced as a whole, so it never stays half written. Throws
    // IniWriteError when the file cannot be read or written, and std::invalid_argument for a
    // name that cannot stand in an INI file.
    void WriteInteger(const QString& section, const QString& key, int value);
    // Writes 1 for true and 0 for false.
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    QString fileName_;
};
