// render-pictures [--raw] SVG OUTBASE WxH...
//
// Renders an SVG picture the way the Linux build's icons draw it, for each size:
// - into OUTBASE_WxH.png and OUTBASE_WxH@2x.png: the pictures of a build without Qt SVG
//   (Windows);
// - with --raw, into OUTBASE_WxH.argb32 at scale 1: the picture's premultiplied 32-bit pixels in
//   this machine's byte order, row after row, which a program built for this machine takes as
//   they are, with no decoder (the pictures the Linux main window takes at every start; a
//   picture's scale 2 is asked for as its size in device pixels).
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>

namespace {

bool SaveRaw(const QImage& picture, const QString& file)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
        if (out.write(row, qint64(image.width()) * 4) != qint64(image.width()) * 4) return false;
    }
    return out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    const bool raw = !args.isEmpty() && args.first() == QStringLiteral("--raw");
    if (raw) args.removeFirst();
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << "usage: render-pictures [--raw] SVG OUTBASE WxH...\n";
        return 2;
    }
    const QIcon icon(args.at(0));
    const QString outBase = args.at(1);
    static const QRegularExpression sizePattern(QStringLiteral("^([0-9]+)x([0-9]+)$"));
    for (const QString& sizeText : args.mid(2)) {
        const QRegularExpressionMatch match = sizePattern.match(sizeText);
        if (!match.hasMatch()) {
            err << "render-pictures: not a size: " << sizeText << '\n';
            return 2;
        }
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        for (const int scale : {1, 2}) {
            if (raw && scale == 2) break;
            const QImage image = icon.pixmap(size, scale).toImage();
            const QString file =
                outBase + u'_' + sizeText +
                (raw ? QStringLiteral(".argb32")
                     : scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            if (image.isNull() || !(raw ? SaveRaw(image, file) : image.save(file, "PNG"))) {
                err << "render-pictures: cannot render " << args.at(0) << " into " << file << '\n';
                return 1;
            }
        }
    }
    return 0;
}
