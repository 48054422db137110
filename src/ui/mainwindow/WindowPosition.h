#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// Where the main window stands, as the settings file gives it and takes it back. A missing edge
// is left where the window system puts the window of its own accord, known only once it has done
// so: a lone stored edge is applied when the window is first shown. Whatever is stored, the
// window then stands where the user can take hold of it, its title bar on a screen.
//
// Positions are those of the client area: the window manager's frame around it is not known
// before the window is first shown, so only the client area can be put back exactly where it
// was.
class WindowPosition : public QObject {
    Q_OBJECT

  public:
    // `window` has its native window already; a position with both edges is applied at once.
    WindowPosition(QWidget* window, std::optional<int> left, std::optional<int> top);

    // The position to keep. A window closed before it was ever shown keeps the lone edge it was
    // given.
    QPoint position() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRect reachableClient(const QRect& client) const;
    void settle();

    QWidget* m_window;
    // A position read from the settings file is checked again once the window is first shown,
    // with the frame the window manager has given it by then.
    bool m_toSettle = false;
    std::optional<int> m_loneLeft;
    std::optional<int> m_loneTop;
};
