/*
 * A press is first offered to the platform as a system move. Only if that is declined does the
 * object filter the window's events, grab the mouse and move the window itself until a release or
 * hide.
 */
#include "ui/mainwindow/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window) : QObject(window), m_window(window) {}

void WindowDrag::start(QPoint globalPos)
{
    if (m_following) return;
    if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove()) return;

    // With the window at (100, 50), a press at (110, 55) gives (10, 5); a pointer at (210, 155)
    // then puts the window at (200, 150).
    m_grip = globalPos - m_window->pos();
    m_following = true;
    // Every mouse event goes to the window until the release, whichever child took the press.
    m_window->installEventFilter(this);
    m_window->grabMouse();
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_following) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grip);
            return true;
        case QEvent::MouseButtonRelease:
            finish();
            return true;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowDrag::finish()
{
    m_following = false;
    m_window->releaseMouse();
    m_window->removeEventFilter(this);
}
