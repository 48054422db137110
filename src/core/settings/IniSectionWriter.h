#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Collects the values of one section of an INI file and stores them all in one write (see
// core/settings/IniText.h for where each goes). Nothing touches the file before Save.
class IniSectionWriter {
  public:
    // Throws std::invalid_argument for a section name that cannot stand in an INI file.
    IniSectionWriter(QString fileName, const QString& section);

    // Values are written in decimal, true as 1 and false as 0, in the order of these calls.
    // Throws std::invalid_argument for a key name that cannot stand in an INI file or a key given
    // twice.
    void writeInteger(const QString& key, int value);
    void writeBool(const QString& key, bool value);
    // A value of the program's own that is not a number ("mkv"): printable ASCII, without blanks
    // at either end, so that it reads back as itself. Throws std::invalid_argument for another.
    void writeText(const QString& key, const QByteArray& value);

    // Stores the values in one replacement of the file (core/settings/WholeFile.h), creating the
    // file when it is missing and keeping every other line as it was. Throws IniWriteError when the
    // file cannot be read or written; the file is then as it was, with none of the values.
    void save() const;

  private:
    void add(const QString& key, QByteArray value);

    QString m_fileName;
    QByteArray m_section;
    QList<std::pair<QByteArray, QByteArray>> m_values;
};
