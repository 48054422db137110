#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

class QIODevice;

// What the listing of video files needs of the system beneath Qt (FileSystemEntry_unix.cpp,
// FileSystemEntry_win.cpp). Every name is the file system's own bytes on Unix, where Qt's file
// classes would turn a name that is not UTF-8 into another name, so nothing there goes through a
// QString; on Windows the names are UTF-8 (FileNameBytes.h).

// One file however it is named: the same device and inode through a link or a second name.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

inline size_t qHash(const FileIdentity& identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.device, identity.inode);
}

struct FileStatus {
    enum class Kind {
        File,  // a regular file
        Folder,
        Other,          // a pipe, a device, a socket
        Gone,           // nothing of that name
        LinkToNothing,  // a symbolic link whose target does not exist
        LinkLoop,       // symbolic links that lead back to each other
        Denied,         // the system would not say (a folder on the way may not be searched)
    };
    Kind kind = Kind::Gone;
    FileIdentity identity;  // for File, Folder and Other
};

// The status of what the name leads to, links followed.
FileStatus fileStatus(const QByteArray& name);

// The names of the entries directly inside a folder, without "." and "..", in the system's
// order; empty where the folder may not be read.
std::optional<QList<QByteArray>> folderEntries(const QByteArray& folder);

// The file opened for reading its first bytes, or null where it is no regular file (any more) or
// may not be read. Opening never blocks, even where a pipe took the file's place meanwhile.
std::unique_ptr<QIODevice> openFileContent(const QByteArray& name);
