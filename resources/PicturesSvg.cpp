#include "resources/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

QString SvgPath(QStringView name)
{
    return QStringLiteral(":/") + name.toString() + QStringLiteral(".svg");
}

}  // namespace

QIcon PictureIcon(QStringView name)
{
    return QIcon(SvgPath(name));
}

void PaintPicture(QPainter& painter, QStringView name, const QRectF& target)
{
    // Parsed once: a picture painted on every hover would otherwise be parsed each time.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QString path = SvgPath(name);
    std::shared_ptr<QSvgRenderer>& renderer = renderers[path];
    if (!renderer) renderer = std::make_shared<QSvgRenderer>(path);
    renderer->render(&painter, target);
}
