// Start-up, the event loop and shutdown of Vantor Velt.
#include "app/TfrmMain.h"
#include "app/WindowIcon.h"
#include "app/WindowsFonts.h"
#include "calculator/TfrmVelt.h"
#include "controls/ErrorReport.h"
#include "settings/SettingsFileName.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("vantor-velt"));
    SetApplicationTitle(QStringLiteral("Vantor Velt"));
    QApplication::setWindowIcon(WindowIcon());
    // Ties the windows to the installed menu entry (taskbars group and label them by it).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VantorVelt"));
    RegisterWindowsFonts();

    // The first-start about dialog is the only window for a while: closing it must not end the
    // program before the main window has even been shown.
    QApplication::setQuitOnLastWindowClosed(false);

    // The main window first; the calculator lends it its panels. Destroyed in reverse order, so
    // the calculator's section is written before the main window's.
    auto mainWindow = std::make_unique<TfrmMain>();
    auto calculator = std::make_unique<TfrmVelt>();
    RunGuarded([&] { calculator->FormCreate(calculator.get()); });

    QApplication::setQuitOnLastWindowClosed(true);
    mainWindow->show();
    const int result = QApplication::exec();

    // The settings are written now; a folder of the user's own is only made when it is needed.
    CreateSettingsFolder(SettingsFileName());
    calculator.reset();
    mainWindow.reset();
    return result;
}
