// A main window with a slider, one menu and a status bar, and nothing else: what any Qt Widgets
// program of this kind costs to start. Ctrl+Q closes it, as it closes Vantor Velt.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("velt-minimal-window"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(exit, &QAction::triggered, &window, &QMainWindow::close);
    window.setCentralWidget(new QSlider(Qt::Horizontal));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(350, 269);
    window.show();
    return QApplication::exec();
}
