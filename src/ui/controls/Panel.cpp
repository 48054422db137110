#include "ui/controls/Panel.h"

#include <QPaintEvent>
#include <QPainter>

Panel::Panel(QWidget* parent) : QWidget(parent) {}

QColor Panel::color() const
{
    return m_color.value_or(palette().color(QPalette::Window));
}

void Panel::setColor(const QColor& color)
{
    if (m_color == color) return;
    m_color = color;
    // Qt stops erasing the background first, so paintEvent must cover every exposed pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    if (m_color) QPainter(this).fillRect(event->rect(), *m_color);
}
