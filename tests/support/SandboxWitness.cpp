// Preloaded into a file reader by ui_ReaderSandbox_test: when the reader hands its file to
// libavformat (avformat_open_input, called once the sandbox holds), it tries what a demuxer taken
// over by a damaged file might, writes each outcome to stderr on one line, and stops (SIGSTOP)
// until the test has looked at the process and continues it. Built without the sanitizers, as
// it is preloaded into builds with and without them.
//
//   witness open=E socket=E exec=E fork=E   each "ok" where it worked, else errno's name
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace {

using OpenInput = int(void**, const char*, const void*, void**);

// Found before main(): after the sandbox, dlsym might want what it refuses.
OpenInput* g_openInput = nullptr;

__attribute__((constructor)) void findOpenInput()
{
    g_openInput = reinterpret_cast<OpenInput*>(dlsym(RTLD_NEXT, "avformat_open_input"));
}

std::string outcome(bool worked)
{
    if (worked) return "ok";
    const char* name = strerrorname_np(errno);
    return name ? name : std::to_string(errno);
}

std::string tryOpen()
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::string result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

std::string trySocket()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::string result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

// A program that is not there: without the sandbox ENOENT, so the reader goes on either way.
std::string tryExec()
{
    char* const arguments[] = {const_cast<char*>("velt-nothing"), nullptr};
    ::execve("/nonexistent/velt-nothing", arguments, environ);
    return outcome(false);
}

std::string tryFork()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    std::string result = outcome(child > 0);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return result;
}

}  // namespace

extern "C" int avformat_open_input(void** format, const char* url, const void* input,
                                   void** options)
{
    const std::string line = "witness open=" + tryOpen() + " socket=" + trySocket() +
                             " exec=" + tryExec() + " fork=" + tryFork() + "\n";
    if (::write(STDERR_FILENO, line.data(), line.size()) < 0) ::_exit(70);
    std::raise(SIGSTOP);
    return g_openInput(format, url, input, options);
}
