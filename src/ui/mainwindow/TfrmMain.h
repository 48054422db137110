#pragma once

#include "ui/controls/Events.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <optional>

class CloseImage;
class QAction;
class QMenu;
class QMenuBar;
class SimpleStatusBar;
class TitleStrip;
class TkxAboutForm;
class WindowDrag;

// The program's main window: a frame of fixed size that hosts one tool's panels between a title
// strip and a status bar, under a menu bar with File and Help menus. It offers a slim mode
// (no window border, menu bar or status bar; a close button on the title strip instead), a
// stay-on-top mode, moving the window by its empty areas, an optional drop of files, and an
// Options command whose handler the tool supplies. It owns the about dialog.
//
// Sizes are client sizes: the window manager's frame lies outside them.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The window reads section "Main" of `settingsFileName` as the last step of its construction
    // and writes it as the first step of its destruction; an empty name stands for the program's
    // own settings file (settings/SettingsFileName.h).
    explicit TfrmMain(QString settingsFileName = {});
    ~TfrmMain() override;

    // Slim mode: no border, menu bar or status bar, and a window that much lower.
    bool PrefsSlim() const { return prefsSlim_; }
    void setPrefsSlim(bool slim);

    bool PrefsStayOnTop() const { return prefsStayOnTop_; }
    void setPrefsStayOnTop(bool stayOnTop);

    // The width of the window. A value below 1 leaves the width as it is.
    int WinMinWidth() const { return winMinWidth_; }
    void setWinMinWidth(int width);

    // The height of the window in normal mode, counted as on a desktop whose window frame (a
    // caption bar and a fixed border, 31 pixels in all) is part of the window: the client area
    // gets the height less that frame, and slim mode takes away the menu bar and the status bar
    // as well. Setting it sets the height at once without re-applying slim mode: write PrefsSlim
    // afterwards. A height that leaves no client area is never applied.
    int WinMinHeight() const { return winMinHeight_; }
    void setWinMinHeight(int height);

    // Accepts files dropped onto the window; off at creation.
    bool AllowFileDrop() const { return allowFileDrop_; }
    void setAllowFileDrop(bool allow);

    // The full paths of the files of the last drop, in the drop's order.
    const QStringList& DroppedFiles() const { return droppedFiles_; }

    // Called after a drop, once DroppedFiles holds its files.
    NotifyEvent OnAfterFileDrop;
    // The handler of the Options command; without one the command does nothing.
    NotifyEvent OnOptionsExecute;

    // The area between the title strip and the status bar that the tool's panels fill.
    QWidget* ClientArea() const { return clientArea_; }
    // Moves `panel` into the client area, where it fills the whole area. A panel that was
    // hidden explicitly stays hidden; any other is shown with the window.
    void HostPanel(QWidget* panel);

    // Section "Main" of the settings file: Slim, StayOnTop, Left, Top, read in one pass over the
    // file and written in one replacement of it. A missing or unreadable Left or Top leaves that
    // edge where the window system puts the window of its own accord, known only once it has
    // done so: a lone stored edge is applied when the window is first shown. Whatever is stored,
    // the window then stands where the user can take hold of it, its title bar on a screen.
    // SaveSettings throws IniWriteError when the file cannot be written, leaving it as it was:
    // the section is written whole or not at all.
    void LoadSettings();
    void SaveSettings();
    // The window goes without writing its section: a start that the session's end cut short.
    void DiscardSettings() { savesSettings_ = false; }

    // Shows the about dialog in English, modally.
    void actAboutExecute();

    // The parts the hosted tool works with.
    TitleStrip* cabtTitle = nullptr;
    SimpleStatusBar* StatusBar = nullptr;
    QAction* actOptions = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void GiveCommandsTheirPictures();
    void CreateClientArea();
    void FormCreate();

    void actAppExitExecute();
    void actOptionsExecute();
    void actViewSlimExecute(bool checked);
    void actViewStayOnTopExecute(bool checked);
    void imgCloseClick(QObject* sender);
    void FormMouseDown(QPoint globalPos);
    bool IsDragArea(const QWidget* widget) const;

    void SetWindowFlag(Qt::WindowType flag, bool on);
    QString SettingsFile() const;
    QRect ReachableClient(const QRect& client) const;
    void SettlePosition();
    QPoint SavedPosition() const;

    QString settingsFileName_;
    bool savesSettings_ = true;
    bool prefsSlim_ = false;
    bool prefsStayOnTop_ = false;
    int winMinWidth_ = 0;
    int winMinHeight_ = 0;
    bool allowFileDrop_ = false;
    QStringList droppedFiles_;
    // A position read from the settings file is checked again once the window is first shown,
    // with the frame the window manager has given it by then.
    bool positionToSettle_ = false;
    std::optional<int> loneLeft_;
    std::optional<int> loneTop_;

    QMenuBar* ActionMainMenuBar = nullptr;
    QWidget* pnTitle = nullptr;
    CloseImage* imgClose = nullptr;
    QWidget* clientArea_ = nullptr;
    QMenu* pabMain = nullptr;
    QAction* actAppExit = nullptr;
    QAction* actViewSlim = nullptr;
    QAction* actViewStayOnTop = nullptr;
    QAction* actHelp = nullptr;
    QAction* actAbout = nullptr;
    WindowDrag* drag_ = nullptr;
};

// The one main window, set as soon as its construction starts.
extern TfrmMain* frmMain;
// The one about dialog, created and owned by the main window.
extern TkxAboutForm* AboutBox;
