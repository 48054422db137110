/*
 * Builds the fields' palette from the widget style's standard one, forcing text and button text to
 * black, and returns the field and section colours as plain values.
 */
#include "ui/calculator/FieldLook.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

void UseFieldLook(QWidget* widget)
{
    QPalette p = widget->style()->standardPalette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    widget->setPalette(p);
}

QColor NormalFieldColor()
{
    return QApplication::style()->standardPalette().color(QPalette::Base);
}

QColor FreeSectionColor()
{
    return QColor(0x29, 0x4d, 0x30);
}

QColor LockedSectionColor()
{
    return QColor(0x4d, 0x35, 0x35);
}
