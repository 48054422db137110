#include "calculator/TfrmVelt.h"
#include "controls/ErrorReport.h"

#include <QApplication>
#include <QStyleFactory>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantor Velt"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantor Velt"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    window.setFont(font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor(191, 189, 15));
    window.setPalette(palette);

    TfrmVelt velt;
    velt.CreateSpinEdits();
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    velt.pnlMain->setParent(&window);
    velt.pnlOptions->setParent(&window);
    layout->addWidget(velt.pnlMain);
    velt.ApplySettings(VeltSettings{});
    velt.BringDisplaysUpToDate();
    window.resize(350, 200);
    window.show();
    const int result = app.exec();
    velt.pnlMain->setParent(&velt);
    velt.pnlOptions->setParent(&velt);
    return result;
}
