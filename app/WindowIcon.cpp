#include "app/WindowIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

const QString kIconFile = QStringLiteral(":/desktop/org.example.VantorVelt.svg");

// The sizes the X11 window system integration asks a scalable icon for, in its order.
constexpr int kWindowIconSizes[] = {16, 32, 64, 128};

// What the SVG icon draws for one size: the picture scaled into the square, keeping its aspect,
// on a transparent background.
QPixmap Draw(QSvgRenderer& renderer, int side)
{
    QSize size = renderer.defaultSize();
    size.scale(side, side, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon WindowIcon()
{
    if (qGuiApp->devicePixelRatio() != 1.0) return QIcon(kIconFile);
    QSvgRenderer renderer(kIconFile);
    if (!renderer.isValid()) return QIcon(kIconFile);
    QIcon icon;
    for (const int side : kWindowIconSizes) icon.addPixmap(Draw(renderer, side));
    return icon;
}
