#include "settings/IniFile.h"

#include "settings/IniNumber.h"
#include "settings/IniText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace {

// No settings file comes near this size; a larger one is junk, and reading it whole would
// only cost memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

enum class FileState { Missing, Unreadable, Read };

// Reads the whole file. Only a regular file is read: a folder, a pipe or a device is unreadable
// (a pipe could block forever).
FileState ReadWholeFile(const QString& fileName, QByteArray& contents)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return FileState::Missing;
    if (!info.isFile() || info.size() > kMaxFileSize) return FileState::Unreadable;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return FileState::Unreadable;
    contents = file.readAll();
    if (file.error() != QFileDevice::NoError) return FileState::Unreadable;
    return FileState::Read;
}

// Refuses names that would not read back as themselves or would break the file's structure.
void CheckNames(const QString& section, const QString& key)
{
    const auto hasBadCharacters = [](const QString& name) {
        return name.isEmpty() || name.contains(u'\n') || name.contains(u'\r') ||
               name.front() == u' ' || name.front() == u'\t' || name.back() == u' ' ||
               name.back() == u'\t';
    };
    if (hasBadCharacters(section) || section.contains(u']')) {
        throw std::invalid_argument("Invalid INI section name: \"" + section.toStdString() + '"');
    }
    if (hasBadCharacters(key) || key.contains(u'=') || key.front() == u'[' || key.front() == u';' ||
        key.front() == u'#') {
        throw std::invalid_argument("Invalid INI key name: \"" + key.toStdString() + '"');
    }
}

}  // namespace

IniWriteError::IniWriteError(const QString& fileName)
    : std::runtime_error("Unable to write to " +
                         QFileInfo(fileName).absoluteFilePath().toStdString())
{
}

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

const QString& IniFile::FileName() const
{
    return fileName_;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    QByteArray contents;
    if (ReadWholeFile(fileName_, contents) != FileState::Read) return defaultValue;
    const std::optional<QByteArrayView> value = IniValue(contents, section.toUtf8(), key.toUtf8());
    if (!value) return defaultValue;
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    CheckNames(section, key);
    QByteArray contents;
    // Replacing a file we could not read would lose what it holds.
    if (ReadWholeFile(fileName_, contents) == FileState::Unreadable) {
        throw IniWriteError(fileName_);
    }
    const QByteArray updated =
        WithIniValue(contents, section.toUtf8(), key.toUtf8(), QByteArray::number(value));

    // QSaveFile writes a temporary file beside the target and renames it over the target, so the
    // file is always either the old or the new one; it never falls back to writing in place.
    // Unbuffered, because a buffered QSaveFile loses the error of a write that stops part way
    // (a full disk) and then commits the cut-off file; unbuffered, that write comes back short.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(updated) != updated.size() || !file.commit()) {
        throw IniWriteError(fileName_);
    }
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}
