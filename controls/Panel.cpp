/*
 * Converts packed colour numbers and keeps a panel's background in its palette's Window role.
 */
#include "controls/Panel.h"

QColor ColorFromValue(std::uint32_t value)
{
    // 0x0080FF gives red 255, green 128, blue 0; the top byte is ignored.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

QColor Panel::Color() const
{
    return palette().color(QPalette::Window);
}

void Panel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}
