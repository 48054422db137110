#include "resources/Pictures.h"

#include <QDir>
#include <QPainter>
#include <QPaintDevice>

QIcon PictureIcon(QStringView name)
{
    // render-pictures wrote <name>_<W>x<H>.png and <name>_<W>x<H>@2x.png for each size; the icon
    // picks the one that matches the size and scale asked for, so none is ever scaled.
    const qsizetype slash = name.lastIndexOf(u'/');
    const QString folder = QStringLiteral(":/") + name.left(slash).toString();
    const QString prefix = name.mid(slash + 1).toString() + u'_';
    QIcon icon;
    const QStringList files =
        QDir(folder).entryList({prefix + QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) icon.addFile(folder + u'/' + file);
    return icon;
}

void PaintPicture(QPainter& painter, QStringView name, const QRectF& target)
{
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(target, PictureIcon(name).pixmap(target.size().toSize(), scale),
                       QRectF());
}
