#pragma once

#include <QObject>

class MainWindow;
class QAction;
class QMenu;
class QMenuBar;
class QPoint;

// The main window's commands: its actions (Exit, Options, Slim, Stay On Top, Help, About), the
// menu bar with the File and Help menus, and the pop-up menu, with what each command does to the
// window. The actions are the window's children and held by it, so that their shortcuts also
// work while the menu bar is hidden; the tests find them by their object names.
class WindowCommands : public QObject {
    Q_OBJECT

  public:
    // Makes the actions and the menus and gives the window its menu bar.
    explicit WindowCommands(MainWindow* window);

    QMenuBar* menuBar() const { return m_menuBar; }
    // Hidden until a tool answers it.
    QAction* optionsAction() const { return m_optionsAction; }
    QAction* slimAction() const { return m_slimAction; }
    QAction* stayOnTopAction() const { return m_stayOnTopAction; }

    // Opens the pop-up menu at `globalPos`.
    void popUp(const QPoint& globalPos);

  private:
    void createActions();
    void createMenus();
    void giveCommandsTheirPictures();

    void onExitTriggered();
    void onSlimToggled(bool checked);
    void onStayOnTopToggled(bool checked);
    void onAboutTriggered();

    MainWindow* m_window;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_popupMenu = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_slimAction = nullptr;
    QAction* m_stayOnTopAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
};
