#include "settings/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

// No settings file comes near this size; a larger one is junk, and reading it whole would
// only cost memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Whether a new file, such as the temporary one of a replacement, may be made in the folder.
bool FolderTakesNewFiles(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool ReplaceThroughTemporaryFile(QSaveFile& file, QByteArrayView contents)
{
    // Unbuffered, because a buffered QSaveFile loses the error of a write that stops part way
    // (a full disk) and then commits the cut-off file; unbuffered, that write comes back short
    // and the temporary file is dropped uncommitted.
    return file.write(contents.data(), contents.size()) == contents.size() && file.commit();
}

bool Overwrite(QFile& file, QByteArrayView contents)
{
    return file.seek(0) && file.write(contents.data(), contents.size()) == contents.size() &&
           file.resize(contents.size()) && ::fsync(file.handle()) == 0;
}

bool WriteInPlace(const QString& fileName, QByteArrayView contents, QByteArrayView previous)
{
    QFile file(fileName);
    // Not WriteOnly, which would cut the file to nothing before the first new byte is written.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    if (Overwrite(file, contents)) return true;
    Overwrite(file, previous);
    return false;
}

}  // namespace

WholeFileState ReadWholeFile(const QString& fileName, QByteArray& contents)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return WholeFileState::Missing;
    if (!info.isFile() || info.size() > kMaxFileSize) return WholeFileState::Unreadable;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return WholeFileState::Unreadable;
    contents = file.readAll();
    if (file.error() != QFileDevice::NoError) return WholeFileState::Unreadable;
    return WholeFileState::Read;
}

bool ReplaceWholeFile(const QString& fileName, QByteArrayView contents, QByteArrayView previous)
{
    // QSaveFile never falls back to writing in place by itself; that is decided below.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return ReplaceThroughTemporaryFile(file, contents);
    }
    // A link is written where it leads, as QSaveFile would have done.
    const QFileInfo target(QFileInfo(fileName).canonicalFilePath());
    if (!target.isFile() || FolderTakesNewFiles(target.absolutePath())) return false;
    return WriteInPlace(target.filePath(), contents, previous);
}
