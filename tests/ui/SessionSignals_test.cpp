// The signals that end a desktop session reach the event loop as a call, and never end the
// process themselves.
#include "app/SessionSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

bool RunLoopUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

class SessionEndSignal : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndSignal, ReachesTheEventLoopOnce)
{
    SessionEndWatcher watcher(catchSessionEndSignals());
    int calls = 0;
    QObject::connect(&watcher, &SessionEndWatcher::sessionEnded, &watcher, [&] { ++calls; });

    // Several signals before the loop looks are one batch: a single close.
    ASSERT_EQ(raise(GetParam()), 0);
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return calls > 0; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(calls, 1);

    // A later signal is a call of its own.
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return calls > 1; }));
    EXPECT_EQ(calls, 2);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(SessionEndWatcher, TakesSignalsThatCameBeforeTheLoopRan)
{
    SessionEndWatcher watcher(catchSessionEndSignals());
    int calls = 0;
    QObject::connect(&watcher, &SessionEndWatcher::sessionEnded, &watcher, [&] { ++calls; });
    EXPECT_FALSE(watcher.takeArrived());

    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(watcher.takeArrived());
    // Taken, so the loop finds nothing left.
    EXPECT_FALSE(watcher.takeArrived());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(calls, 0);
}

TEST(catchSessionEndSignals, InstallsOnceForTheWholeProcess)
{
    EXPECT_GE(catchSessionEndSignals(), 0);
    EXPECT_EQ(catchSessionEndSignals(), catchSessionEndSignals());
}

// A session manager may start its programs with these signals blocked. Run in a process of its
// own: only the first call in a process installs and unblocks.
TEST(CatchSessionEndSignalsDeathTest, UnblocksWhatTheStarterBlocked)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGHUP);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
            raise(SIGHUP);  // pending until the handler is in place
            SessionEndWatcher watcher(catchSessionEndSignals());
            // _exit: the child's verdict is its status alone, past the leak checker's exit
            // handler, which would count the test process's live objects as leaks.
            _exit(watcher.takeArrived() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Started with one of them ignored (nohup, a background job of a non-interactive shell): it stays
// ignored, and the others are still caught.
class InheritedIgnoreDeathTest : public ::testing::TestWithParam<int> {};

TEST_P(InheritedIgnoreDeathTest, StaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int ignored = GetParam();
    EXPECT_EXIT(
        {
            std::signal(ignored, SIG_IGN);
            SessionEndWatcher watcher(catchSessionEndSignals());
            struct sigaction now = {};
            sigaction(ignored, nullptr, &now);
            if (now.sa_handler != SIG_IGN) _exit(3);
            raise(ignored);
            if (watcher.takeArrived()) _exit(4);
            for (const int other : {SIGTERM, SIGINT, SIGHUP}) {
                if (other == ignored) continue;
                raise(other);
                if (!watcher.takeArrived()) _exit(5);
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, InheritedIgnoreDeathTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
