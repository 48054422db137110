#include "app/SessionSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written only before the handlers are installed, read by them.
volatile sig_atomic_t writeEnd = -1;

extern "C" void onSessionEndSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds enough to wake the event loop: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

int catchSessionEndSignals()
{
    static const int readEnd = [] {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        writeEnd = ends[1];

        struct sigaction action = {};
        action.sa_handler = onSessionEndSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls go on: the handler changes nothing they depend on.
        action.sa_flags = SA_RESTART;
        sigset_t caught;
        sigemptyset(&caught);
        for (const int number : kSessionEndSignals) {
            // One ignored by whoever started the program (nohup, a background job of a shell)
            // was meant not to end it: it stays ignored, as in any shell or daemon.
            struct sigaction inherited = {};
            if (sigaction(number, nullptr, &inherited) == 0 && !(inherited.sa_flags & SA_SIGINFO) &&
                inherited.sa_handler == SIG_IGN) {
                continue;
            }
            sigaction(number, &action, nullptr);
            sigaddset(&caught, number);
        }
        // A session manager may start programs with these blocked; blocked, a logout would go
        // unnoticed. One that came meanwhile is delivered now, into the pipe.
        sigprocmask(SIG_UNBLOCK, &caught, nullptr);
        // A write to a connection whose other end is gone (the X server's, as a session ends)
        // fails with EPIPE, which the connection reports, instead of ending the program before
        // it has saved. The helpers it starts get every signal's default back.
        struct sigaction ignored = {};
        ignored.sa_handler = SIG_IGN;
        sigemptyset(&ignored.sa_mask);
        sigaction(SIGPIPE, &ignored, nullptr);
        return ends[0];
    }();
    return readEnd;
}

SessionEndWatcher::SessionEndWatcher(int signalPipe) : m_signalPipe(signalPipe)
{
    if (m_signalPipe < 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(m_signalPipe, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
            &SessionEndWatcher::onSignalsArrived);
}

SessionEndWatcher::~SessionEndWatcher() = default;

bool SessionEndWatcher::takeArrived()
{
    if (m_signalPipe < 0) return false;
    bool arrived = false;
    char buffer[64];
    ssize_t count;
    while ((count = read(m_signalPipe, buffer, sizeof buffer)) > 0 ||
           (count < 0 && errno == EINTR)) {
        if (count > 0) arrived = true;
    }
    return arrived;
}

void SessionEndWatcher::onSignalsArrived()
{
    if (takeArrived()) emit sessionEnded();
}
