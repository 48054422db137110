#include "app/WindowIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace {

const QString kIconFile = QStringLiteral(":/desktop/org.example.VantorVelt.svg");

// The sizes the X11 window system integration hands the window system, in its order; the build
// drew the SVG icon at each of them into bare premultiplied pixels (resources/CMakeLists.txt).
constexpr int kWindowIconSizes[] = {16, 32, 64, 128};

QImage DrawnPicture(int side)
{
    const QResource pixels(QStringLiteral(":/windowicon/org.example.VantorVelt_%1x%1.argb32").arg(side));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    const qsizetype bytes = qsizetype(side) * side * 4;
    if (!pixels.isValid() || pixels.size() != bytes || image.isNull() ||
        image.bytesPerLine() != side * 4)
        return {};
    // Copied rather than used in place: a resource's bytes need not be aligned for pixels.
    std::memcpy(image.bits(), pixels.data(), size_t(bytes));
    return image;
}

}  // namespace

QIcon WindowIcon()
{
    if (qGuiApp->devicePixelRatio() != 1.0) return QIcon(kIconFile);
    QIcon icon;
    for (const int side : kWindowIconSizes) {
        const QImage picture = DrawnPicture(side);
        if (picture.isNull()) return QIcon(kIconFile);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
