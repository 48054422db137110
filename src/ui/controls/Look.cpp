#include "ui/controls/Look.h"

#include <QApplication>
#include <QPalette>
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

void useSystemText(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
    palette.setColor(QPalette::ButtonText, system.color(QPalette::ButtonText));
    widget->setPalette(palette);
}
