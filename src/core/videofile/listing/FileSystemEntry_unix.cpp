#include "core/videofile/listing/FileSystemEntry.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

FileStatus::Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode)) return FileStatus::Kind::File;
    if (S_ISDIR(mode)) return FileStatus::Kind::Folder;
    return FileStatus::Kind::Other;
}

FileStatus::Kind kindOfError(const QByteArray& name, int error)
{
    switch (error) {
        case ELOOP:
            return FileStatus::Kind::LinkLoop;
        case ENOENT:
        case ENOTDIR: {
            struct stat link {};
            const bool isLink = ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode);
            return isLink ? FileStatus::Kind::LinkToNothing : FileStatus::Kind::Gone;
        }
        default:
            return FileStatus::Kind::Denied;
    }
}

}  // namespace

FileStatus fileStatus(const QByteArray& name)
{
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) return {kindOfError(name, errno), {}};
    return {kindOfMode(status.st_mode), {quint64(status.st_dev), quint64(status.st_ino)}};
}

std::optional<QList<QByteArray>> folderEntries(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return std::nullopt;
    QList<QByteArray> names;
    bool complete = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
    if (!complete) return std::nullopt;
    return names;
}

std::unique_ptr<QIODevice> openFileContent(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}
