#include "app/VideoFileEntry.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"

// The Windows build has no file reader: no drop, no menu entry.
void joinVideoFiles(MainWindow&, CalculatorPanel&, const QString&) {}

void openVideoFiles(MainWindow& window, CalculatorPanel&, const QList<QByteArray>& fileNames)
{
    if (!fileNames.isEmpty())
        window.statusLine()->setSimpleText(
            QStringLiteral("Video files cannot be read on Windows: set the length by hand"));
}
