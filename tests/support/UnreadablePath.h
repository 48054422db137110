#pragma once

#include <QByteArray>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes read (and search) access to a file or folder away for as long as it lives, from root
// too: root passes over permission bits by its capabilities, so for root this thread also sets
// aside the two that do it (they stay permitted and come back at the end). Where that is not
// allowed, Applied() says so and the caller skips.
class UnreadablePath {
  public:
    explicit UnreadablePath(QByteArray path) : m_path(std::move(path))
    {
        struct stat status {};
        if (::stat(m_path.constData(), &status) != 0) return;
        m_mode = status.st_mode & 07777;
        if (::chmod(m_path.constData(), 0) != 0) return;
        m_chmodded = true;
        m_applied = ::geteuid() != 0 || SetOverride(false);
    }
    ~UnreadablePath()
    {
        if (m_overrideDropped) SetOverride(true);
        if (m_chmodded) ::chmod(m_path.constData(), m_mode);
    }
    UnreadablePath(const UnreadablePath&) = delete;
    UnreadablePath& operator=(const UnreadablePath&) = delete;

    bool Applied() const { return m_applied; }

  private:
    bool SetOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) return false;
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective =
            on ? data[0].effective | (bits & data[0].permitted) : data[0].effective & ~bits;
        if (::syscall(SYS_capset, &header, data) != 0) return false;
        m_overrideDropped = !on;
        return true;
    }

    QByteArray m_path;
    bool m_applied = false;
    bool m_chmodded = false;
    bool m_overrideDropped = false;
    mode_t m_mode = 0;
};
