#include "resources/DrawnPictures.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace {

QImage DrawnPicture(const QString& file, int width, int height)
{
    const QResource pixels(file);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const qsizetype bytes = qsizetype(width) * height * 4;
    if (!pixels.isValid() || pixels.size() != bytes || image.isNull() ||
        image.bytesPerLine() != qsizetype(width) * 4)
        return {};
    // Copied rather than used in place: a resource's bytes need not be aligned for pixels.
    std::memcpy(image.bits(), pixels.data(), size_t(bytes));
    return image;
}

}  // namespace

QIcon DrawnIcon(QStringView name)
{
    // name.sizes lists the drawn sizes ("16x16 32x32"), smallest first; name_WxH.argb32 holds
    // each drawing.
    const QString base = QStringLiteral(":/drawn/") + name.toString();
    const QResource index(base + QStringLiteral(".sizes"));
    if (!index.isValid()) return {};
    QIcon icon;
    // An empty index still splits into one empty entry, which fails the check below.
    for (const QByteArray& size : index.uncompressedData().simplified().split(' ')) {
        const QList<QByteArray> sides = size.split('x');
        bool wide = false;
        bool high = false;
        // value() yields an empty array for a missing side, so toInt() reports failure.
        const int width = sides.value(0).toInt(&wide);
        const int height = sides.value(1).toInt(&high);
        if (sides.size() != 2 || !wide || !high) return {};
        const QImage picture = DrawnPicture(
            base + u'_' + QString::fromLatin1(size) + QStringLiteral(".argb32"), width, height);
        if (picture.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
