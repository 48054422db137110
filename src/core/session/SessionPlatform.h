#pragma once

#include <QByteArray>
#include <QStringView>

// Which of Qt's window-system plugins the program runs on, by the kind of desktop session.
//
// Stay-on-top, the stored window position and the window drag need an X server: a Wayland
// compositor lets no client keep itself above others or place its own window. So wherever the
// session offers one (DISPLAY is set; on a Wayland desktop that is XWayland) the program runs
// through it, and runs natively on Wayland only where there is no X server. A platform the user
// has chosen (QT_QPA_PLATFORM) is always respected.

struct SessionEnvironment {
    QByteArray qtPlatform;      // QT_QPA_PLATFORM
    QByteArray display;         // DISPLAY
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
};

namespace session {

// The value of QT_QPA_PLATFORM the program runs with, or an empty value to leave Qt's own
// choice alone. Qt tries the plugins of a "a;b" list in order: an X server that cannot be
// reached falls back to the Wayland compositor when there is one.
QByteArray chooseQtPlatform(const SessionEnvironment& session);

// Whether windows on `platformName` (QGuiApplication::platformName()) can keep themselves above
// all others: everywhere but on a Wayland compositor.
bool platformKeepsWindowsOnTop(QStringView platformName);

}  // namespace session
