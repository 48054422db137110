#pragma once

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

// Whether a user can take hold of the main window: its grip, the frame's title bar and the
// title strip or menu bar at the top of the client area below it, lies wholly on the screens'
// available areas.
inline bool GripOnScreen(const QWidget& window)
{
    constexpr int kTopStrip = 26;
    const QRect frame = window.frameGeometry();
    const int grip = window.geometry().top() - frame.top() + kTopStrip;
    QRegion areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas += screen->availableGeometry();
    return QRegion(QRect(frame.topLeft(), QSize(frame.width(), grip))).subtracted(areas).isEmpty();
}
