#include "app/WindowIcon.h"

#include "resources/DrawnPictures.h"

#include <QGuiApplication>

QIcon windowIcon()
{
    if (qGuiApp->devicePixelRatio() == 1.0) {
        QIcon drawn = DrawnIcon(u"desktop/org.example.VantorVelt");
        if (!drawn.isNull()) return drawn;
    }
    return QIcon(QStringLiteral(":/desktop/org.example.VantorVelt.svg"));
}
