#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

// A colour value (red + 256 * green + 65536 * blue) as a QColor.
QColor ColorFromValue(std::uint32_t value);

// A plain container that paints its own background colour, or its parent's when it has none.
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    QColor Color() const;
    void setColor(const QColor& color);
};
