#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a top-level window with the mouse the way a drag on its caption does. The window
// manager's own move is used where there is one; without it (no window manager, the offscreen
// platform) the window follows the pointer itself until the button is released.
class WindowDrag : public QObject {
    Q_OBJECT

  public:
    explicit WindowDrag(QWidget* window);

    // Starts a move from a button press at `globalPos`.
    void start(QPoint globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finish();

    QWidget* m_window;
    // Where the pointer holds the window, relative to the window's top-left corner.
    QPoint m_grip;
    bool m_following = false;
};
