#include "core/settings/WholeFile.h"

#include "core/settings/DiskFile.h"
#include "core/settings/SettingsFileName.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// No settings file comes near this size; a larger one is junk, and reading it whole would
// only cost memory.
constexpr qint64 kMaxFileSize = qint64{64} * 1024 * 1024;

bool writeAll(QFileDevice& file, std::span<const QByteArrayView> contents)
{
    for (QByteArrayView stretch : contents) {
        if (file.write(stretch.data(), stretch.size()) != stretch.size()) return false;
    }
    return true;
}

bool replaceThroughTemporaryFile(QSaveFile& file, std::span<const QByteArrayView> contents)
{
    // Unbuffered, because a buffered QSaveFile loses the error of a write that stops part way
    // (a full disk) and then commits the cut-off file; unbuffered, that write comes back short
    // and the temporary file is dropped uncommitted.
    //
    // commit() syncs as well but renames whatever the sync says; where a write only fails at the
    // sync (a network home over quota, some FUSE file systems) that would put a cut-off file in
    // place of a good one. Synced here first, a failure drops the temporary file instead.
    return writeAll(file, contents) && syncToDisk(file) && file.commit();
}

bool overwrite(QFile& file, QByteArrayView contents)
{
    return file.seek(0) && file.write(contents.data(), contents.size()) == contents.size() &&
           file.resize(contents.size()) && syncToDisk(file);
}

bool writeInPlace(const QString& fileName, std::span<const QByteArrayView> contents,
                  QByteArrayView previous)
{
    // Both may lie in a mapping of this very file, which the write would change under them.
    QByteArray updated;
    for (QByteArrayView stretch : contents) updated.append(stretch);
    const QByteArray old = previous.toByteArray();

    QFile file(fileName);
    // Not WriteOnly, which would cut the file to nothing before the first new byte is written.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    if (overwrite(file, updated)) return true;
    overwrite(file, old);
    return false;
}

}  // namespace

WholeFile::WholeFile(const QString& fileName) : m_file(fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return;
    m_state = WholeFileState::Unreadable;
    if (!info.isFile() || info.size() > kMaxFileSize) return;
    if (!m_file.open(QIODevice::ReadOnly)) return;
    const qint64 size = m_file.size();
    if (size == 0) {
        m_file.close();
        m_state = WholeFileState::Read;
        return;
    }
    if (const uchar* mapped = mapsWhileReplaced() ? m_file.map(0, size) : nullptr) {
        m_contents = QByteArrayView(mapped, size);
    } else {
        m_copy = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError) return;
        m_contents = m_copy;
        m_file.close();
    }
    m_state = WholeFileState::Read;
}

bool replaceWholeFile(const QString& fileName, std::span<const QByteArrayView> contents,
                      QByteArrayView previous)
{
    // QSaveFile never falls back to writing in place by itself; that is decided below.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return replaceThroughTemporaryFile(file, contents);
    }
    // A link is written where it leads, as QSaveFile would have done.
    const QFileInfo target(QFileInfo(fileName).canonicalFilePath());
    if (!target.isFile() || mayCreateFilesIn(target.absolutePath())) return false;
    return writeInPlace(target.filePath(), contents, previous);
}
