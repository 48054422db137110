#include "app/ProgramFont.h"

#include "ui/controls/Look.h"

#include <QApplication>
#include <QFont>

void useFormFontByDefault()
{
    const QFont system = QApplication::font();
    // A class's font goes to its subclasses too: message boxes, file dialogs and the about box
    // are dialogs; QTipLabel is the tool tips' window.
    for (const char* windowClass : {"QDialog", "QMenu", "QTipLabel"})
        QApplication::setFont(system, windowClass);
    QApplication::setFont(formFont());
}
