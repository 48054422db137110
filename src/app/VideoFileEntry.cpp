#include "app/VideoFileEntry.h"

#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/VideoFileReading.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"

std::unique_ptr<VideoFileReading> joinVideoFiles(MainWindow& window, CalculatorPanel& calculator,
                                                 const QString& lockHint)
{
    auto reading = std::make_unique<VideoFileReading>(calculator);
    QObject::connect(reading.get(), &VideoFileReading::reported, &window,
                     &MainWindow::showReport);
    QObject::connect(reading.get(), &VideoFileReading::reportEnded, &window,
                     [&window, lockHint] { window.endReport(lockHint); });
    window.setAllowFileDrop(true);
    connectGuarded(&window, &MainWindow::filesDropped, reading.get(), &VideoFileReading::readFiles);
    return reading;
}

QList<QByteArray> fileArguments(const QList<QByteArray>& arguments)
{
    QList<QByteArray> names;
    qsizetype first = 1;
    if (arguments.size() > 1 && arguments[1] == "--") first = 2;
    for (qsizetype i = first; i < arguments.size(); ++i) {
        if (!arguments[i].isEmpty()) names << arguments[i];
    }
    return names;
}
