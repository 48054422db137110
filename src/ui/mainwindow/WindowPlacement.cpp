#include "ui/mainwindow/WindowPlacement.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace {

// No window can be larger than this; a corner within it on either side of the origin keeps every
// sum of a corner, a size and a screen offset far inside the int range.
constexpr int kCoordinateLimit = QWIDGETSIZE_MAX;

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

int clampStoredCoordinate(int stored)
{
    return std::clamp(stored, -kCoordinateLimit, kCoordinateLimit);
}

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
