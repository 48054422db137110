#include "ui/mainwindow/WindowPlacement.h"

#include "core/settings/SettingsKeys.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace {

// A stored edge is kept within the largest size a window can have, on either side of the origin.
static_assert(SettingsKeys::kCoordinateLimit == QWIDGETSIZE_MAX);

qint64 areaOf(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

// `start` moved so that `length` pixels from it fit into [low, low + room); the low end wins when
// they cannot fit.
int fit(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QRect reachableFrame(const QRect& frame, int gripHeight, const QList<QRect>& areas)
{
    if (areas.isEmpty()) return frame;
    const QRect grip(frame.topLeft(), QSize(frame.width(), std::min(gripHeight, frame.height())));
    QRegion visible;
    for (const QRect& area : areas) visible += area;
    if (QRegion(grip).subtracted(visible).isEmpty()) return frame;

    const QRect* target = &areas.first();
    qint64 best = 0;
    for (const QRect& area : areas) {
        const qint64 shared = areaOf(area.intersected(frame));
        if (shared > best) {
            best = shared;
            target = &area;
        }
    }
    const QPoint corner(fit(frame.x(), frame.width(), target->x(), target->width()),
                        fit(frame.y(), frame.height(), target->y(), target->height()));
    return QRect(corner, frame.size());
}
