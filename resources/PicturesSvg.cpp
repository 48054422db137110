#include "resources/Pictures.h"

#include "resources/DrawnPictures.h"

#include <QHash>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <utility>

namespace {

QString SvgPath(QStringView name)
{
    return QStringLiteral(":/") + name.toString() + QStringLiteral(".svg");
}

// A picture the build drew at the sizes a window shows it at, at scale 1 and 2: those drawings
// where a window asks for one of them as it is, the SVG for any other size, mode or state. The
// SVG, and the SVG icon engine plugin with it, is loaded only when first asked for, which a
// start at scale 1 or 2 never does.
class DrawnOrSvgIconEngine final : public QIconEngine {
public:
    DrawnOrSvgIconEngine(QIcon drawn, QString svgPath)
        : drawn_(std::move(drawn)), drawnSizes_(drawn_.availableSizes()),
          svgPath_(std::move(svgPath))
    {
    }

    // Sizes here are in device pixels: the icon asks for the logical size times the scale.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (IsDrawn(size, mode, state)) return drawn_.pixmap(size, 1.0);
        return Svg().pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (IsDrawn(size, mode, state)) return size;
        return Svg().actualSize(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

    QIconEngine* clone() const override { return new DrawnOrSvgIconEngine(*this); }

    QString key() const override { return QStringLiteral("DrawnOrSvgIconEngine"); }

private:
    bool IsDrawn(const QSize& size, QIcon::Mode mode, QIcon::State state) const
    {
        return mode == QIcon::Normal && state == QIcon::Off && drawnSizes_.contains(size);
    }

    const QIcon& Svg()
    {
        if (svg_.isNull()) svg_ = QIcon(svgPath_);
        return svg_;
    }

    QIcon drawn_;
    QList<QSize> drawnSizes_;
    QString svgPath_;
    QIcon svg_;
};

}  // namespace

QIcon PictureIcon(QStringView name)
{
    QIcon drawn = DrawnIcon(name);
    if (drawn.isNull()) return QIcon(SvgPath(name));
    return QIcon(new DrawnOrSvgIconEngine(std::move(drawn), SvgPath(name)));
}

void PaintPicture(QPainter& painter, QStringView name, const QRectF& target)
{
    // Drawn straight onto the window, not through a picture of it: its soft edges blend with
    // what is under them exactly once. Parsed once: a picture painted on every hover would
    // otherwise be parsed each time.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QString path = SvgPath(name);
    std::shared_ptr<QSvgRenderer>& renderer = renderers[path];
    if (!renderer) renderer = std::make_shared<QSvgRenderer>(path);
    renderer->render(&painter, target);
}
