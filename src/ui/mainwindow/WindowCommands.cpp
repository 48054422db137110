#include "ui/mainwindow/WindowCommands.h"

#include "core/session/SessionPlatform.h"
#include "resources/Pictures.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Look.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MenuEntry.h"
#include "ui/mainwindow/WindowMetrics.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

using WindowMetrics::kMenuBarHeight;

WindowCommands::WindowCommands(MainWindow* window) : QObject(window), m_window(window)
{
    createActions();
    createMenus();
}

void WindowCommands::createActions()
{
    const auto makeAction = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, m_window);
        action->setObjectName(QLatin1String(name));
        // Held by the window too, so that the shortcuts also work while the menu bar is hidden.
        m_window->addAction(action);
        return action;
    };

    m_exitAction = makeAction("exitAction", QStringLiteral("E&xit"));
    m_exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_optionsAction = makeAction("optionsAction", QStringLiteral("Options"));
    m_optionsAction->setVisible(false);

    m_slimAction = makeAction("slimAction", QStringLiteral("Slim"));
    m_slimAction->setCheckable(true);

    m_stayOnTopAction = makeAction("stayOnTopAction", QStringLiteral("Stay On Top"));
    m_stayOnTopAction->setCheckable(true);
    // A Wayland compositor lets no window keep itself above the others: there the command is
    // greyed rather than a check mark that does nothing.
    m_stayOnTopAction->setEnabled(
        session::platformKeepsWindowsOnTop(QGuiApplication::platformName()));

    m_helpAction = makeAction("helpAction", QStringLiteral("&Help"));
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_helpAction->setEnabled(false);

    m_aboutAction = makeAction("aboutAction", QStringLiteral("&About..."));

    connectGuarded(m_exitAction, &QAction::triggered, this, &WindowCommands::onExitTriggered);
    connect(m_optionsAction, &QAction::triggered, m_window, &MainWindow::optionsRequested);
    connectGuarded(m_slimAction, &QAction::triggered, this, &WindowCommands::onSlimToggled);
    connectGuarded(m_stayOnTopAction, &QAction::triggered, this,
                   &WindowCommands::onStayOnTopToggled);
    connectGuarded(m_aboutAction, &QAction::triggered, this, &WindowCommands::onAboutTriggered);
}

void WindowCommands::createMenus()
{
    m_menuBar = new QMenuBar(m_window);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->setAccessibleName(QStringLiteral("Main menu"));
    m_menuBar->setFixedHeight(kMenuBarHeight);
    m_menuBar->setFont(formFont());
    useSystemText(m_menuBar);
    m_window->setMenuBar(m_menuBar);

    QMenu* fileMenu = m_menuBar->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    fileMenu->addAction(m_optionsAction);
    fileMenu->addAction(new MenuEntry(QStringLiteral("&Slim"), m_slimAction, fileMenu));
    fileMenu->addAction(new MenuEntry(QStringLiteral("S&tay On Top"), m_stayOnTopAction, fileMenu));
    fileMenu->addSeparator();
    fileMenu->addAction(m_exitAction);

    QMenu* helpMenu = m_menuBar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    helpMenu->addAction(m_helpAction);
    helpMenu->addSeparator();
    helpMenu->addAction(m_aboutAction);

    m_popupMenu = new QMenu(m_window);
    m_popupMenu->setObjectName(QStringLiteral("popupMenu"));
    m_popupMenu->setAccessibleName(QStringLiteral("Window menu"));
    m_popupMenu->addAction(m_aboutAction);
    m_popupMenu->addSeparator();
    m_popupMenu->addAction(m_optionsAction);
    m_popupMenu->addAction(m_slimAction);
    m_popupMenu->addAction(m_stayOnTopAction);
    m_popupMenu->addSeparator();
    m_popupMenu->addAction(m_exitAction);

    for (QMenu* menu : {fileMenu, helpMenu, m_popupMenu}) {
        menu->setFont(formFont());
        connect(menu, &QMenu::aboutToShow, this, &WindowCommands::giveCommandsTheirPictures);
    }
}

// The commands' pictures are only ever seen in the menus: drawn from their SVG when a menu first
// opens, which most runs never do, rather than at every start.
void WindowCommands::giveCommandsTheirPictures()
{
    if (!m_exitAction->icon().isNull()) return;
    m_exitAction->setIcon(PictureIcon(u"mainwindow/exit"));
    m_helpAction->setIcon(PictureIcon(u"mainwindow/help"));
    m_aboutAction->setIcon(PictureIcon(u"mainwindow/about"));
}

void WindowCommands::onExitTriggered()
{
    m_window->close();
}

void WindowCommands::onSlimToggled(bool checked)
{
    m_window->setSlim(checked);
}

void WindowCommands::onStayOnTopToggled(bool checked)
{
    m_window->setStayOnTop(checked);
}

void WindowCommands::onAboutTriggered()
{
    m_window->showAbout();
}

void WindowCommands::popUp(const QPoint& globalPos)
{
    m_popupMenu->popup(globalPos);
}
