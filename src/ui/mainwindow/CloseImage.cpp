#include "ui/mainwindow/CloseImage.h"

#include "resources/Pictures.h"
#include "ui/controls/ErrorReport.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kSide = 21;
constexpr int kRightMargin = 5;
constexpr int kTop = 2;

QStringView pictureName(CloseImage::Picture picture)
{
    switch (picture) {
        case CloseImage::Picture::Hover:
            return u"mainwindow/close_hover";
        case CloseImage::Picture::Pressed:
            return u"mainwindow/close_pressed";
        case CloseImage::Picture::Normal:
            break;
    }
    return u"mainwindow/close_normal";
}

}  // namespace

CloseImage::CloseImage(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    setAccessibleName(QStringLiteral("Close"));
    setCursor(Qt::ArrowCursor);
    // Keeps to the parent's right edge whatever its width.
    parent->installEventFilter(this);
    placeInParent();
}

bool CloseImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeInParent();
    return QWidget::eventFilter(watched, event);
}

void CloseImage::placeInParent()
{
    // In a parent 537 pixels wide the left edge lands at 537 - 21 - 5 = 511.
    move(parentWidget()->width() - kSide - kRightMargin, kTop);
}

void CloseImage::showPicture(Picture picture)
{
    if (picture == m_picture) return;
    m_picture = picture;
    update();
}

void CloseImage::enterEvent(QEnterEvent*)
{
    showPicture(Picture::Hover);
}

void CloseImage::leaveEvent(QEvent*)
{
    showPicture(Picture::Normal);
}

void CloseImage::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held, Qt reports leaving and coming back only as moves; they count all
    // the same.
    const bool inside = rect().contains(event->position().toPoint());
    // Acts only on crossing the edge, so moving about inside keeps the pressed picture. Dragging
    // out and back in shows hover, not pressed.
    if (inside != (m_picture != Picture::Normal))
        showPicture(inside ? Picture::Hover : Picture::Normal);
}

void CloseImage::mousePressEvent(QMouseEvent*)
{
    showPicture(Picture::Pressed);
}

void CloseImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    emit clicked();
}

void CloseImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPicture(painter, pictureName(m_picture), QRectF(rect()));
}
