#include "app/VideoFileEntry.h"

#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/VideoFileIntakeView.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"

std::unique_ptr<VideoFileIntakeView> joinVideoFiles(MainWindow& window, CalculatorPanel& calculator,
                                                    const QString& lockHint)
{
    auto view = std::make_unique<VideoFileIntakeView>(calculator);
    VideoFileIntake& intake = view->intake();
    QObject::connect(&intake, &VideoFileIntake::reported, &window, &MainWindow::showReport);
    QObject::connect(&intake, &VideoFileIntake::reportEnded, &window,
                     [&window, lockHint] { window.endReport(lockHint); });
    window.setAllowFileDrop(true);
    connectGuarded(&window, &MainWindow::filesDropped, &intake, &VideoFileIntake::readFiles);
    return view;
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
