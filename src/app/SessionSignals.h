#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The desktop ends a program with a signal: SIGTERM when the user logs out or shuts down, SIGHUP
// when its terminal goes away, SIGINT for Ctrl+C in one. The program closes its window for each
// of them, as its close box does, so that the settings are saved.
//
// The handlers only write a byte into a pipe; the event loop reads it and does the closing, so
// nothing but that write ever runs inside a signal handler.

// Installs the handlers of SIGTERM, SIGINT and SIGHUP and unblocks these signals, except for one
// that is ignored as the program starts, which stays ignored. Called first thing in main: a
// signal that comes while the program starts waits in the pipe until the event loop can take it.
// The pipe lasts as long as the process. Returns its reading end.
int catchSessionEndSignals();

// Watches the pipe from the event loop and emits sessionEnded() once for every batch of signals it
// finds there.
class SessionEndWatcher : public QObject {
    Q_OBJECT

  public:
    explicit SessionEndWatcher(int signalPipe);
    ~SessionEndWatcher() override;

    // Takes the signals that came but have not been handled; true if there was any. For the
    // time before the event loop runs.
    bool takeArrived();

  signals:
    void sessionEnded();
    // Windows asks instead whether the session may end (commitDataRequest, at
    // WM_QUERYENDSESSION) and may end the process as soon as it has its answer, which waits for
    // the slots to return; the session may also go on, should the user or another program
    // cancel it. What must be kept is written in them, and the program goes on as it was.
    void sessionEnding();

  private:
    void onSignalsArrived();

    int m_signalPipe;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
