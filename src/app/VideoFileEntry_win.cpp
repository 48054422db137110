#include "app/VideoFileEntry.h"

#include "ui/calculator/CalculatorPanel.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"

namespace {

MainWindow* WindowOf(CalculatorPanel& calculator)
{
    return qobject_cast<MainWindow*>(calculator.pnlMain->window());
}

}  // namespace

// The Windows build has no file reader: no drop, no menu entry.
void JoinVideoFiles(MainWindow&, CalculatorPanel&, const QString&) {}

void OpenVideoFiles(CalculatorPanel& calculator, const QList<QByteArray>& fileNames)
{
    if (fileNames.isEmpty()) return;
    if (MainWindow* window = WindowOf(calculator))
        window->statusLine()->setSimpleText(
            QStringLiteral("Video files cannot be read on Windows: set the length by hand"));
}
