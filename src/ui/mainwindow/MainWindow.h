#pragma once

#include "core/settings/SettingsKeys.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class CloseImage;
class QAction;
class QMenuBar;
class StatusBar;
class TitleStrip;
class AboutDialog;
class WindowCommands;
class WindowDrag;
class WindowPosition;

// The program's main window: a frame of fixed size that hosts one tool's panels between a title
// strip and a status bar, under a menu bar with File and Help menus. It offers a slim mode
// (no window border, menu bar or status bar; a close button on the title strip instead), a
// stay-on-top mode, moving the window by its empty areas, an optional drop of files, and an
// Options command that the tool answers. It owns the about dialog.
//
// Sizes are client sizes: the window manager's frame lies outside them.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The window takes its stored state (section "Main" as read: slim mode, stay-on-top, its
    // position, see WindowPosition) as the last step of its construction; settingsToKeep gives
    // it back. Nothing of the settings file is read or written here.
    explicit MainWindow(const WindowSettings& stored);
    ~MainWindow() override;

    // Slim mode: no border, menu bar or status bar, and a window that much lower.
    bool isSlim() const { return m_slim; }
    void setSlim(bool slim);

    bool staysOnTop() const { return m_stayOnTop; }
    void setStayOnTop(bool stayOnTop);

    // The width of the window. A value below 1 leaves the width as it is.
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);

    // The height of the window in normal mode, counted as on a desktop whose window frame (a
    // caption bar and a fixed border, 31 pixels in all) is part of the window: the client area
    // gets the height less that frame, and slim mode takes away the menu bar and the status bar
    // as well. Setting it sets the height at once, in the mode the window is in. A height that
    // leaves no client area is never applied.
    int windowHeight() const { return m_windowHeight; }
    void setWindowHeight(int height);

    // A report of what the tool did (a file's reading, its progress and its result): the status
    // line shows it with `detail` as its tooltip; in slim mode, which has no status line, the
    // title strip shows it beside the caption. endReport puts `statusText` back in the status
    // line, with no tooltip, and clears the title strip.
    void showReport(const QString& text, const QString& detail);
    void endReport(const QString& statusText);

    // Accepts files dropped onto the window; off at creation.
    void setAllowFileDrop(bool allow);

    // The area between the title strip and the status bar that the tool's panels fill.
    QWidget* clientArea() const { return m_clientArea; }
    // Moves `panel` into the client area, where it fills the whole area. A panel that was
    // hidden explicitly stays hidden; any other is shown with the window.
    void hostPanel(QWidget* panel);

    // What is kept between runs: section "Main" as it is to be written.
    WindowSettings settingsToKeep() const;

    // The about dialog the window owns, made when it is first asked for (most runs never show
    // it), and then filled by `fill` as given to setAboutFilling. showAbout shows it in English,
    // modally.
    AboutDialog* aboutDialog();
    void setAboutFilling(std::function<void(AboutDialog&)> fill);
    void showAbout();

    // The parts the hosted tool works with.
    TitleStrip* titleStrip() const { return m_titleStrip; }
    StatusBar* statusLine() const { return m_statusLine; }
    QAction* optionsAction() const;

  signals:
    // Files were dropped onto the window: their full paths as the file system's bytes (a name
    // that is not UTF-8 is kept), in the drop's order. The window is in front by then.
    void filesDropped(const QList<QByteArray>& fileNames);
    // The user gave the Options command.
    void optionsRequested();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createClientArea();
    void finishCreation(const WindowSettings& stored);

    void onCloseImageClicked();
    void onMousePressed(QPoint globalPos);
    bool isDragArea(const QWidget* widget) const;

    void setTopLevelFlag(Qt::WindowType flag, bool on);
    void applyHeight();
    void showReportInTitle();

    bool m_slim = false;
    bool m_stayOnTop = false;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    bool m_allowFileDrop = false;
    QString m_report;
    QString m_reportDetail;

    WindowCommands* m_commands = nullptr;
    // The commands' menu bar, a child of the window, which moves the window by its empty part.
    QMenuBar* m_menuBar = nullptr;
    WindowPosition* m_position = nullptr;
    QWidget* m_titlePanel = nullptr;
    CloseImage* m_closeImage = nullptr;
    QWidget* m_clientArea = nullptr;
    WindowDrag* m_drag = nullptr;
    TitleStrip* m_titleStrip = nullptr;
    StatusBar* m_statusLine = nullptr;
    AboutDialog* m_aboutDialog = nullptr;
    std::function<void(AboutDialog&)> m_fillAbout;
};
