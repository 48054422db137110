#include "ui/mainwindow/WindowPosition.h"

#include "ui/mainwindow/WindowMetrics.h"
#include "ui/mainwindow/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// The available areas of all screens, the primary screen's first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas << screen->availableGeometry();
    }
    return areas;
}

}  // namespace

WindowPosition::WindowPosition(QWidget* window, std::optional<int> left, std::optional<int> top)
    : QObject(window), m_window(window)
{
    // Its first exposure tells when the window manager has placed and framed it.
    m_window->windowHandle()->installEventFilter(this);
    m_toSettle = left || top;
    if (left && top) {
        // Placed by its client area, as it was saved; placing the frame there instead would let
        // the window creep by the frame's thickness at every start.
        m_window->setGeometry(reachableClient(QRect(QPoint(*left, *top), m_window->size())));
    } else {
        // Without a stored edge the window system keeps choosing where the window goes; the
        // other edge of a lone one is where it puts the window, known once the window is shown.
        m_loneLeft = left;
        m_loneTop = top;
    }
}

QPoint WindowPosition::position() const
{
    const QRect geometry = m_window->geometry();
    return {m_loneLeft.value_or(geometry.x()), m_loneTop.value_or(geometry.y())};
}

bool WindowPosition::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = m_window->windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && m_toSettle && handle->isExposed())
        settle();
    return QObject::eventFilter(watched, event);
}

// A position saved with another screen layout, or edited by hand, must not put the window out
// of reach. The grip is the frame's title bar with the top of the client area below it: the menu
// bar in normal mode, the title strip in slim mode, where there is no frame.
QRect WindowPosition::reachableClient(const QRect& client) const
{
    const QWindow* handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return reachableFrame(client.marginsAdded(frame), frame.top() + WindowMetrics::kTitleHeight,
                          availableAreas())
        .marginsRemoved(frame);
}

// Before the window is shown the window manager's frame is not known (and on X11 neither is the
// place it gives a window of its own accord); at the first exposure both are.
void WindowPosition::settle()
{
    m_toSettle = false;
    QRect client = m_window->geometry();
    if (m_loneLeft) client.moveLeft(*std::exchange(m_loneLeft, std::nullopt));
    if (m_loneTop) client.moveTop(*std::exchange(m_loneTop, std::nullopt));
    const QRect reachable = reachableClient(client);
    if (reachable != m_window->geometry()) m_window->setGeometry(reachable);
}
