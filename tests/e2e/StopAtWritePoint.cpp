// Preloaded into the program by the crash scenario: stops the program (SIGSTOP) right before its
// Nth call that changes the settings file's folder, N from VELT_STOP_AT_WRITE and the folder from
// VELT_STOP_IN, and names that call in the file VELT_STOP_REPORT. The scenario then kills it
// where it stopped, so that every moment between two writes is reached in turn however fast the
// file system writes; nothing depends on timing.
//
// The calls are those the settings writer makes (QSaveFile: a temporary file opened, its mode
// set, written, synced, linked beside the file and renamed over it; writing in place: opened,
// written, cut to size, synced) and those it could make instead (pwrite, writev, unlink).
// The fortified open() of some compilers is an inline function that would clash with these.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<int> g_calls{0};

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The folder's path without a trailing slash; empty when the scenario did not name one.
const std::string& watchedFolder()
{
    static const std::string folder = [] {
        const char* named = std::getenv("VELT_STOP_IN");
        std::string path = named ? named : "";
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }();
    return folder;
}

// What a descriptor stands for, read through the kernel's own link (syscalls, so that nothing of
// this shim counts itself): a file unlinked or made unnamed keeps its folder in the link.
std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const long size = syscall(SYS_readlinkat, AT_FDCWD, link, target, sizeof target - 1);
    return size > 0 ? std::string(target, std::size_t(size)) : std::string();
}

std::string absolutePath(int folderFd, const char* path)
{
    if (!path) return {};
    if (path[0] == '/') return path;
    std::string base;
    if (folderFd == AT_FDCWD) {
        char cwd[4096];
        if (syscall(SYS_getcwd, cwd, sizeof cwd) <= 0) return {};
        base = cwd;
    } else {
        base = pathOf(folderFd);
    }
    return base + '/' + path;
}

// The folder itself (an unnamed file opened in it) or an entry directly in it.
bool inWatchedFolder(const std::string& path)
{
    const std::string& folder = watchedFolder();
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
    if (path.size() == folder.size()) return true;
    return path[folder.size()] == '/' && path.find('/', folder.size() + 1) == std::string::npos;
}

void report(const char* call, const std::string& path, int number)
{
    const char* reportFile = std::getenv("VELT_STOP_REPORT");
    if (!reportFile) return;
    const std::string line = std::to_string(number) + ' ' + call + ' ' + path + '\n';
    const int fd = int(
        syscall(SYS_openat, AT_FDCWD, reportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd < 0) return;
    syscall(SYS_write, fd, line.data(), line.size());
    syscall(SYS_close, fd);
}

// Counts a call on `path` and stops the program before it when it is the one asked for.
void before(const char* call, const std::string& path)
{
    if (!inWatchedFolder(path)) return;
    const int number = ++g_calls;
    const char* wanted = std::getenv("VELT_STOP_AT_WRITE");
    if (!wanted || std::atoi(wanted) != number) return;
    const int savedErrno = errno;
    report(call, path, number);
    std::raise(SIGSTOP);
    errno = savedErrno;
}

// A call that names two entries (a link, a rename) counts when either is in the folder.
void beforeOnEither(const char* call, const std::string& from, const std::string& to)
{
    before(call, inWatchedFolder(to) ? to : from);
}

void beforeOnFd(const char* call, int fd)
{
    if (!watchedFolder().empty()) before(call, pathOf(fd));
}

bool changesFiles(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

bool takesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

}  // namespace

extern "C" {

// The open calls take a mode only with O_CREAT or O_TMPFILE.
#define VELT_OPEN(name)                                                       \
    int name(const char* path, int flags, ...)                                \
    {                                                                         \
        mode_t mode = 0;                                                      \
        if (takesMode(flags)) {                                               \
            va_list arguments;                                                \
            va_start(arguments, flags);                                       \
            mode = va_arg(arguments, mode_t);                                 \
            va_end(arguments);                                                \
        }                                                                     \
        if (changesFiles(flags)) before(#name, absolutePath(AT_FDCWD, path)); \
        static auto* real = next<int(const char*, int, ...)>(#name);          \
        return real(path, flags, mode);                                       \
    }
#define VELT_OPENAT(name)                                                     \
    int name(int folderFd, const char* path, int flags, ...)                  \
    {                                                                         \
        mode_t mode = 0;                                                      \
        if (takesMode(flags)) {                                               \
            va_list arguments;                                                \
            va_start(arguments, flags);                                       \
            mode = va_arg(arguments, mode_t);                                 \
            va_end(arguments);                                                \
        }                                                                     \
        if (changesFiles(flags)) before(#name, absolutePath(folderFd, path)); \
        static auto* real = next<int(int, const char*, int, ...)>(#name);     \
        return real(folderFd, path, flags, mode);                             \
    }
VELT_OPEN(open)
VELT_OPEN(open64)
VELT_OPENAT(openat)
VELT_OPENAT(openat64)

ssize_t write(int fd, const void* data, size_t size)
{
    beforeOnFd("write", fd);
    static auto* real = next<ssize_t(int, const void*, size_t)>("write");
    return real(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    beforeOnFd("writev", fd);
    static auto* real = next<ssize_t(int, const struct iovec*, int)>("writev");
    return real(fd, parts, count);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    beforeOnFd("pwrite", fd);
    static auto* real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    beforeOnFd("pwrite64", fd);
    static auto* real = next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, data, size, offset);
}

int ftruncate(int fd, off_t size)
{
    beforeOnFd("ftruncate", fd);
    static auto* real = next<int(int, off_t)>("ftruncate");
    return real(fd, size);
}

int ftruncate64(int fd, off64_t size)
{
    beforeOnFd("ftruncate64", fd);
    static auto* real = next<int(int, off64_t)>("ftruncate64");
    return real(fd, size);
}

int fsync(int fd)
{
    beforeOnFd("fsync", fd);
    static auto* real = next<int(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    beforeOnFd("fdatasync", fd);
    static auto* real = next<int(int)>("fdatasync");
    return real(fd);
}

int fchmod(int fd, mode_t mode)
{
    beforeOnFd("fchmod", fd);
    static auto* real = next<int(int, mode_t)>("fchmod");
    return real(fd, mode);
}

int link(const char* oldPath, const char* newPath)
{
    beforeOnEither("link", absolutePath(AT_FDCWD, oldPath), absolutePath(AT_FDCWD, newPath));
    static auto* real = next<int(const char*, const char*)>("link");
    return real(oldPath, newPath);
}

int linkat(int oldFolder, const char* oldPath, int newFolder, const char* newPath, int flags)
{
    beforeOnEither("linkat", absolutePath(oldFolder, oldPath), absolutePath(newFolder, newPath));
    static auto* real = next<int(int, const char*, int, const char*, int)>("linkat");
    return real(oldFolder, oldPath, newFolder, newPath, flags);
}

int rename(const char* oldPath, const char* newPath)
{
    beforeOnEither("rename", absolutePath(AT_FDCWD, oldPath), absolutePath(AT_FDCWD, newPath));
    static auto* real = next<int(const char*, const char*)>("rename");
    return real(oldPath, newPath);
}

int renameat(int oldFolder, const char* oldPath, int newFolder, const char* newPath)
{
    beforeOnEither("renameat", absolutePath(oldFolder, oldPath), absolutePath(newFolder, newPath));
    static auto* real = next<int(int, const char*, int, const char*)>("renameat");
    return real(oldFolder, oldPath, newFolder, newPath);
}

int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
              unsigned int flags)
{
    beforeOnEither("renameat2", absolutePath(oldFolder, oldPath), absolutePath(newFolder, newPath));
    static auto* real = next<int(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(oldFolder, oldPath, newFolder, newPath, flags);
}

int unlink(const char* path)
{
    before("unlink", absolutePath(AT_FDCWD, path));
    static auto* real = next<int(const char*)>("unlink");
    return real(path);
}

int unlinkat(int folderFd, const char* path, int flags)
{
    before("unlinkat", absolutePath(folderFd, path));
    static auto* real = next<int(int, const char*, int)>("unlinkat");
    return real(folderFd, path, flags);
}

}  // extern "C"
