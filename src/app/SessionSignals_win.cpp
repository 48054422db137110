// Windows ends a program at log-off and shut-down with a message, not a signal: Qt answers the
// system's query (WM_QUERYENDSESSION) with commitDataRequest, and the process is ended soon after
// the session ends. The program closes its window on that query, as its close box does, so that
// the settings are saved while there is still time.
#include "app/SessionSignals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

int catchSessionEndSignals()
{
    return -1;
}

SessionEndWatcher::SessionEndWatcher(int signalPipe) : m_signalPipe(signalPipe)
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] {
        if (onSessionEnded) onSessionEnded();
    });
}

SessionEndWatcher::~SessionEndWatcher() = default;

bool SessionEndWatcher::takeArrived()
{
    // The query only comes through the event loop, which has not run yet when this is asked.
    return false;
}
