#include "core/process/HelperProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <functional>
#include <set>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// How often the system is asked whether a helper has ended, where the kernel has no pidfd.
constexpr int kExitPollMs = 25;

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A pidfd is opened close-on-exec, so no other helper inherits it.
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

// Tells when a process has ended and reaps it, without ever blocking: its pidfd becomes readable
// when it ends, else the system is asked every so often (waitpid with WNOHANG).
class ExitWatch {
  public:
    ExitWatch(pid_t pid, std::function<void(int status)> ended)
        : m_pid(pid), m_pidFd(openPidFd(pid)), m_ended(std::move(ended))
    {
        if (m_pidFd >= 0) {
            m_notifier = std::make_unique<QSocketNotifier>(m_pidFd, QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                             [this] { check(); });
        } else {
            m_timer = std::make_unique<QTimer>();
            m_timer->setInterval(kExitPollMs);
            QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { check(); });
            m_timer->start();
        }
    }
    ~ExitWatch()
    {
        m_notifier.reset();
        if (m_pidFd >= 0) ::close(m_pidFd);
    }
    ExitWatch(const ExitWatch&) = delete;
    ExitWatch& operator=(const ExitWatch&) = delete;

    // The function called once it has ended, from now on.
    void setEnded(std::function<void(int status)> ended) { m_ended = std::move(ended); }

  private:
    void check()
    {
        int status = 0;
        const pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
        if (reaped == 0 || (reaped < 0 && errno == EINTR)) return;
        if (m_notifier) m_notifier->setEnabled(false);
        if (m_timer) m_timer->stop();
        // Where something else reaped it (ECHILD), it has ended all the same, status unknown.
        const std::function<void(int)> ended = std::move(m_ended);
        ended(reaped == m_pid ? status : -1);  // may destroy this watch
    }

    pid_t m_pid;
    int m_pidFd;
    std::function<void(int status)> m_ended;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_timer;
};

// The watches no process object owns any more: of helpers let go, and of helpers that ended,
// whose watch is freed once its own signal is over. Those still here when the application
// object goes are freed with it, their helpers left to init: nothing waits for them.
std::set<ExitWatch*>& orphanedWatches()
{
    // Never destroyed: the application object may go after the statics made since it was made.
    static auto* const watches = new std::set<ExitWatch*>;
    return *watches;
}

void freeOrphanedWatches()
{
    for (ExitWatch* watch : std::exchange(orphanedWatches(), {})) delete watch;
}

// Frees the watch from the event loop, or with the application object if that goes first.
void freeWhenIdle(ExitWatch* watch)
{
    static const bool freedAtExit = [] {
        qAddPostRoutine(freeOrphanedWatches);
        return true;
    }();
    Q_UNUSED(freedAtExit);
    orphanedWatches().insert(watch);
    // No context object: the application object frees what this call does not come to free.
    QTimer::singleShot(0, [watch] {  // clazy:exclude=connect-3arg-lambda
        if (orphanedWatches().erase(watch)) delete watch;
    });
}

// A helper that was let go, killed, and waited for by no one: it is reaped when the kernel lets
// it end, or left to init if the program ends first.
void letGo(pid_t pid, std::unique_ptr<ExitWatch> watch)
{
    ::kill(pid, SIGKILL);
    ExitWatch* const left = watch.release();
    orphanedWatches().insert(left);
    left->setEnded([left](int) { freeWhenIdle(left); });
}

bool setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Starts the program with its output into `output`, the null device for its input and errors,
// every signal at its default and none blocked. The process number, or -1.
pid_t spawn(const QString& program, const QStringList& arguments, int output)
{
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> bytes{path};
    bytes.reserve(std::size_t(arguments.size()) + 1);
    for (const QString& argument : arguments) bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error =
        ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

}  // namespace

struct HelperProcess::Run {
    pid_t pid = -1;
    int output = -1;  // the read end of the helper's standard output, non-blocking
    std::unique_ptr<QSocketNotifier> outputNotifier;
    std::unique_ptr<ExitWatch> exit;
    QByteArray buffered;

    ~Run()
    {
        outputNotifier.reset();
        if (output >= 0) ::close(output);
    }

    // Takes what the pipe holds; false once it is closed at the other end or broken.
    bool drain()
    {
        char chunk[16384];
        for (;;) {
            const ssize_t got = ::read(output, chunk, sizeof chunk);
            if (got > 0) {
                buffered.append(chunk, got);
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    void closeOutput()
    {
        if (output < 0) return;
        if (outputNotifier) outputNotifier->setEnabled(false);
        ::close(std::exchange(output, -1));
    }
};

HelperProcess::HelperProcess(QObject* parent) : QObject(parent) {}

HelperProcess::~HelperProcess()
{
    stop();
}

void HelperProcess::start(const QString& program, const QStringList& arguments)
{
    stop();
    auto run = std::make_unique<Run>();
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0 || !setNonBlocking(pipe[0])) {
        QTimer::singleShot(0, this, &HelperProcess::failedToStart);
        return;
    }
    run->output = pipe[0];
    run->pid = spawn(program, arguments, pipe[1]);
    ::close(pipe[1]);
    if (run->pid < 0) {
        QTimer::singleShot(0, this, &HelperProcess::failedToStart);
        return;
    }
    run->outputNotifier = std::make_unique<QSocketNotifier>(run->output, QSocketNotifier::Read);
    connect(run->outputNotifier.get(), &QSocketNotifier::activated, this, [this] {
        const qsizetype before = m_run->buffered.size();
        if (!m_run->drain()) m_run->closeOutput();
        if (m_run->buffered.size() > before) emit readyRead();
    });
    run->exit = std::make_unique<ExitWatch>(run->pid, [this](int status) {
        // Everything it wrote before it ended is in the pipe: it is all read before finished().
        if (m_run->output >= 0) m_run->drain();
        m_run->closeOutput();
        m_run->pid = -1;
        // Freed once the watch's own signal is over, even where this object is gone by then.
        freeWhenIdle(m_run->exit.release());
        const bool crashed = status < 0 || !WIFEXITED(status);
        emit finished(crashed ? -1 : WEXITSTATUS(status), crashed);
    });
    m_run = std::move(run);
}

void HelperProcess::stop()
{
    if (!m_run) return;
    std::unique_ptr<Run> run = std::move(m_run);
    if (run->pid >= 0 && run->exit) letGo(run->pid, std::move(run->exit));
}

bool HelperProcess::isRunning() const
{
    return m_run && m_run->pid >= 0;
}

QByteArray HelperProcess::readAll()
{
    return m_run ? std::exchange(m_run->buffered, {}) : QByteArray();
}
