#include "app/VideoFileEntry.h"

#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/VideoFileReading.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"

namespace {

VideoFileReading* readingOf(CalculatorPanel& calculator)
{
    return calculator.findChild<VideoFileReading*>(QStringLiteral("videoFileReading"),
                                                   Qt::FindDirectChildrenOnly);
}

}  // namespace

void joinVideoFiles(MainWindow& window, CalculatorPanel& calculator, const QString& lockHint)
{
    auto* reading = new VideoFileReading(calculator);
    StatusBar* status = window.statusLine();
    QObject::connect(reading, &VideoFileReading::reported, status,
                     [status](const QString& text, const QString& toolTip) {
                         status->setSimpleText(text);
                         status->setToolTip(toolTip);
                     });
    QObject::connect(reading, &VideoFileReading::reportEnded, status, [status, lockHint] {
        status->setSimpleText(lockHint);
        status->setToolTip({});
    });
    window.setAllowFileDrop(true);
    connectGuarded(&window, &MainWindow::filesDropped, reading, &VideoFileReading::readFiles);
}

void openVideoFiles(CalculatorPanel& calculator, const QList<QByteArray>& fileNames)
{
    if (VideoFileReading* reading = readingOf(calculator)) reading->readFiles(fileNames);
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
