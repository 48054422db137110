// render-pictures SVG OUTBASE WxH...
//
// Renders an SVG picture the way the Linux build's icons draw it, into OUTBASE_WxH.png and
// OUTBASE_WxH@2x.png for each size: the pictures of a build without Qt SVG (Windows).
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 4) {
        err << "usage: render-pictures SVG OUTBASE WxH...\n";
        return 2;
    }
    const QIcon icon(args.at(1));
    const QString outBase = args.at(2);
    static const QRegularExpression sizePattern(QStringLiteral("^([0-9]+)x([0-9]+)$"));
    for (const QString& sizeText : args.mid(3)) {
        const QRegularExpressionMatch match = sizePattern.match(sizeText);
        if (!match.hasMatch()) {
            err << "render-pictures: not a size: " << sizeText << '\n';
            return 2;
        }
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        for (const int scale : {1, 2}) {
            const QImage image = icon.pixmap(size, scale).toImage();
            const QString file = outBase + u'_' + sizeText +
                                 (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            if (image.isNull() || !image.save(file, "PNG")) {
                err << "render-pictures: cannot render " << args.at(1) << " into " << file << '\n';
                return 1;
            }
        }
    }
    return 0;
}
