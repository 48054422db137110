#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Takes write access to a file or folder away for as long as it lives, from root too: root passes
// over permission bits, so for root the path is made immutable instead, which nobody may write
// and only root may set. Where that is not allowed (a file system without the flag, a container
// without the capability), Applied() says so and the caller skips.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path) : path_(QFile::encodeName(path))
    {
        if (::geteuid() == 0) {
            immutable_ = SetImmutable(true);
            applied_ = immutable_;
        } else {
            struct stat status {};
            if (::stat(path_.constData(), &status) != 0) return;
            mode_ = status.st_mode & 07777;
            applied_ = ::chmod(path_.constData(), mode_ & ~mode_t(0222)) == 0;
        }
    }
    ~ReadOnlyPath()
    {
        if (immutable_) {
            SetImmutable(false);
        } else if (applied_) {
            ::chmod(path_.constData(), mode_);
        }
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool Applied() const { return applied_; }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray path_;
    bool applied_ = false;
    bool immutable_ = false;
    mode_t mode_ = 0;
};
