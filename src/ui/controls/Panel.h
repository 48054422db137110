#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A plain container. Given a colour, it paints its background in it; without one it shows what
// lies behind it. The colour is painted, not passed on through the palette: recolouring a panel
// costs one repaint, not a palette change for every control on it.
class Panel : public QWidget {
    Q_OBJECT

  public:
    explicit Panel(QWidget* parent = nullptr);

    // The colour the panel paints; without one, the window colour of its palette.
    QColor color() const;
    void setColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> m_color;
};
