#include "ui/controls/Panel.h"

#include <QPainter>
#include <QPaintEvent>

QColor ColorFromValue(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

QColor Panel::Color() const
{
    return color_.value_or(palette().color(QPalette::Window));
}

void Panel::setColor(const QColor& color)
{
    if (color_ == color) return;
    color_ = color;
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    if (color_) QPainter(this).fillRect(event->rect(), *color_);
}
