#include "ui/mainwindow/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {}

void WindowDrag::Start(QPoint globalPos)
{
    if (following_) return;
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) return;

    grip_ = globalPos - window_->pos();
    following_ = true;
    // Every mouse event goes to the window until the release, whichever child took the press.
    window_->installEventFilter(this);
    window_->grabMouse();
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || !following_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grip_);
            return true;
        case QEvent::MouseButtonRelease:
            Finish();
            return true;
        case QEvent::Hide:
            Finish();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowDrag::Finish()
{
    following_ = false;
    window_->releaseMouse();
    window_->removeEventFilter(this);
}
