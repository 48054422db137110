#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <span>

// The settings file read and replaced as a whole.

enum class WholeFileState { Missing, Unreadable, Read };

// A file's whole contents, read when it is constructed and kept while it lives. Only a regular
// file is read: a folder, a pipe or a device is unreadable (a pipe could block forever), and so
// is a file too large to be a settings file. The file is mapped into memory where it can be, so
// that even a large one costs little more than a look at the pages it spans.
class WholeFile {
  public:
    explicit WholeFile(const QString& fileName);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    WholeFileState state() const { return m_state; }
    // Empty unless the file was read.
    QByteArrayView contents() const { return m_contents; }

  private:
    QFile m_file;
    QByteArray m_copy;  // where the file could not be mapped
    QByteArrayView m_contents;
    WholeFileState m_state = WholeFileState::Missing;
};

// Makes the file's contents the stretches of `contents`, in order, `previous` being what it holds
// now (nothing when it is missing); false when that cannot be done. Both may point into a mapping
// of the file itself.
//
// A temporary file beside it is written, synced and, only once the sync succeeded, renamed over
// it, so that the file is always either the old or the new one; the file keeps its permissions.
// Only where the folder takes no new file but the file itself may be written is the file written
// in place: whole, from its start, cut to its new length and synced, so that it keeps its
// permissions, owner and links.
// An in-place write that fails part way writes `previous` back, as far as the disk lets it.
bool replaceWholeFile(const QString& fileName, std::span<const QByteArrayView> contents,
                      QByteArrayView previous);
