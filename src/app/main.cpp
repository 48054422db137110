// Start-up, the event loop and shutdown of Vantor Velt.
#include "app/CommandLine.h"
#include "app/Host.h"
#include "app/PlatformChoice.h"
#include "app/ProgramFont.h"
#include "app/ProgramStyle.h"
#include "app/SessionSignals.h"
#include "app/VideoFileEntry.h"
#include "app/WindowIcon.h"
#include "app/WindowsFonts.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"

#include <QApplication>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// The end of the session closes whatever menu or dialog is open, as the desktop would; the
// nested event loop of a dialog ends with it.
void closeMenusAndDialogs()
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (popup->isVisible()) break;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (modal->isVisible()) break;
    }
}

// When the window system goes away (the X server ends with the session) Qt ends the process with
// exit(), past every destructor: the settings are written from here then, if they still can be,
// without an error box, since there is no screen left to show it on.
std::function<void()> saveOnExit;

void saveAtExit()
{
    if (saveOnExit) std::exchange(saveOnExit, {})();
}

}  // namespace

int main(int argc, char** argv)
{
    // First of all, so that no logout during start-up is fatal.
    const int sessionEndSignals = catchSessionEndSignals();

    const PlatformChoice platform;
    QApplication app(argc, argv);
    platform.forget();
    QApplication::setStyle(createProgramStyle());
    QApplication::setApplicationName(QStringLiteral("vantor-velt"));
    setApplicationTitle(QStringLiteral("Vantor Velt"));
    QApplication::setWindowIcon(windowIcon());
    // Ties the windows to the installed menu entry (taskbars group and label them by it).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VantorVelt"));
    registerWindowsFonts();
    useFormFontByDefault();

    // The first-start about dialog is the only window for a while: closing it must not end the
    // program before the main window has even been shown.
    QApplication::setQuitOnLastWindowClosed(false);

    Host host;

    // A session that ends before the calculator is set up (while the first-start about dialog
    // is open) ends the program without writing anything: there is nothing of the user's yet.
    bool setUp = false;
    bool endedWhileStarting = false;
    SessionEndWatcher sessionEnd(sessionEndSignals);
    QObject::connect(&sessionEnd, &SessionEndWatcher::sessionEnded, &sessionEnd, [&] {
        // A save that shows its error box: the close has begun already, and its save goes on
        // past the box without another one.
        const bool saving = host.isSaving();
        if (saving) host.silenceFailures();
        closeMenusAndDialogs();
        if (saving) return;
        if (setUp) {
            host.mainWindow().close();
        } else {
            endedWhileStarting = true;
        }
    });

    // Windows' query at the end of a session: the settings are written before it is answered.
    // Before the set-up there is nothing of the user's to write.
    QObject::connect(&sessionEnd, &SessionEndWatcher::sessionEnding, &sessionEnd, [&] {
        if (setUp && !host.isSaving()) host.save();
    });

    runGuarded([&] { host.start(); });
    if (endedWhileStarting) return 0;
    setUp = true;

    // Ended before the window showed: it closes without ever showing.
    if (sessionEnd.takeArrived()) {
        host.save();
        return 0;
    }

    saveOnExit = [&] { host.save(Host::Failures::Silent); };
    std::atexit(saveAtExit);

    QApplication::setQuitOnLastWindowClosed(true);
    host.mainWindow().show();
    // "Open With" of a file manager: the file is read with the window up, as a drop is.
    host.openVideoFiles(fileArguments(commandLine(argc, argv)));
    const int result = QApplication::exec();
    saveOnExit = {};
    host.save();
    return result;
}
