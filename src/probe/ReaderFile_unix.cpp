#include "probe/ReaderFile.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

ReaderFile::ReaderFile(const std::string& name)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once; it is refused next.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const bool missing =
            errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG;
        m_refusal = missing ? "missing" : "unreadable";
        return;
    }
    m_handle = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        m_refusal = "unreadable";
    else if (S_ISDIR(st.st_mode))
        m_refusal = "folder";
    else if (!S_ISREG(st.st_mode))
        m_refusal = "not-regular";
    if (m_refusal) return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_size = st.st_size;
}

ReaderFile::~ReaderFile()
{
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

int ReaderFile::read(std::uint8_t* buffer, int size)
{
    const ssize_t got = ::read(static_cast<int>(m_handle), buffer, static_cast<std::size_t>(size));
    if (got < 0) return AVERROR(errno);
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

std::int64_t ReaderFile::seek(std::int64_t offset, int whence)
{
    const int fd = static_cast<int>(m_handle);
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}
