#include "ui/calculator/FieldLook.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

void useFieldLook(QWidget* widget)
{
    QPalette p = widget->style()->standardPalette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    widget->setPalette(p);
}

QColor normalFieldColor()
{
    return QApplication::style()->standardPalette().color(QPalette::Base);
}

QColor freeSectionColor()
{
    return QColor(0x29, 0x4d, 0x30);
}

QColor lockedSectionColor()
{
    return QColor(0x4d, 0x35, 0x35);
}
