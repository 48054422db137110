#include "ui/controls/Look.h"

#include <QWidget>

QColor accentColor()
{
    return QColor(0xBF, 0xBD, 0x0F);
}

QFont formFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}
