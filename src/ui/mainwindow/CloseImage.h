#pragma once

#include <QWidget>

// Slim mode's close button: a 21 x 21 picture that stays 5 pixels in from the right edge of its
// parent, 2 pixels below its top. It shows the hover picture while the pointer is over it, the
// pressed picture from a button press until the pointer leaves, and emits clicked() when the left
// button is released over it after a press.
class CloseImage : public QWidget {
    Q_OBJECT

  public:
    enum class Picture { Normal, Hover, Pressed };

    explicit CloseImage(QWidget* parent);

    Picture currentPicture() const { return m_picture; }

  signals:
    void clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void showPicture(Picture picture);
    void placeInParent();

    Picture m_picture = Picture::Normal;
};
