// Windows ends a program at log-off and shut-down with a message, not a signal: Qt answers the
// system's query (WM_QUERYENDSESSION) with commitDataRequest, and Windows may end the process as
// soon as the answer is given, past every destructor and whatever the event loop still had to
// do. So the settings are written within the query, and the window stays: a shutdown that is
// cancelled leaves the program running as it was.
#include "app/SessionSignals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

int catchSessionEndSignals()
{
    return -1;
}

SessionEndWatcher::SessionEndWatcher(int signalPipe) : m_signalPipe(signalPipe)
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &SessionEndWatcher::sessionEnding);
}

SessionEndWatcher::~SessionEndWatcher() = default;

bool SessionEndWatcher::takeArrived()
{
    // The query only comes through the event loop, which has not run yet when this is asked.
    return false;
}
