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
    explicit ReadOnlyPath(const QString& path) : m_path(QFile::encodeName(path))
    {
        if (::geteuid() == 0) {
            m_immutable = SetImmutable(true);
            m_applied = m_immutable;
        } else {
            struct stat status {};
            if (::stat(m_path.constData(), &status) != 0) return;
            m_mode = status.st_mode & 07777;
            m_applied = ::chmod(m_path.constData(), m_mode & ~mode_t(0222)) == 0;
        }
    }
    ~ReadOnlyPath()
    {
        if (m_immutable) {
            SetImmutable(false);
        } else if (m_applied) {
            ::chmod(m_path.constData(), m_mode);
        }
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool Applied() const { return m_applied; }

  private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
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

    QByteArray m_path;
    bool m_applied = false;
    bool m_immutable = false;
    mode_t m_mode = 0;
};
