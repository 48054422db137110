#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One section of an INI file (see core/settings/IniText.h for the text form), read in one pass over
// the file when it is constructed; the file is closed again at once.
class IniSection {
  public:
    // A file that is missing or cannot be read, like a missing section, leaves the section empty.
    IniSection(const QString& fileName, const QString& section);
    // The section as `text`, a whole file's contents, holds it.
    static IniSection ofText(QByteArrayView text, const QString& section);

    // The key's value, or `defaultValue` when the section has no such key or its value is not a
    // whole number (core/settings/IniNumber.h).
    int readInteger(const QString& key, int defaultValue) const;
    // Any non-zero number reads as true.
    bool readBool(const QString& key, bool defaultValue) const;
    // The key's value as the file holds it, without its surrounding blanks; nothing when the
    // section has no such key.
    std::optional<QByteArray> readText(const QString& key) const;

  private:
    IniSection() = default;

    // Every key line's key and value, in file order: of a key that occurs twice, the first counts.
    QList<std::pair<QByteArray, QByteArray>> m_keys;
};
