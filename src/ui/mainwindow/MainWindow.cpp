#include "ui/mainwindow/MainWindow.h"

#include "core/session/SessionPlatform.h"
#include "core/videofile/FileNameBytes.h"
#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "resources/Pictures.h"
#include "ui/about/AboutDialog.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Look.h"
#include "ui/mainwindow/CloseImage.h"
#include "ui/mainwindow/MenuEntry.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"
#include "ui/mainwindow/WindowDrag.h"
#include "ui/mainwindow/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStringDecoder>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

const QString kSection = QStringLiteral("Main");

constexpr int kMenuBarHeight = 24;
constexpr int kTitleHeight = 26;
constexpr int kStatusBarHeight = 19;
// The tool gives its window height as the outer height of a window with a caption bar and a
// fixed border as thick as these. Here the window manager's frame lies outside the client area,
// so the client takes the height without it: the tool's panels then fit exactly, with no band.
constexpr int kFrameAllowance = 31;
// The client size the window has until the tool gives it its own.
constexpr QSize kInitialSize(537, 343);

// A caption bar with the system menu, minimise and close; no maximise, since the size is fixed.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The window passes its accent text colour on to its children; the menu bar and the status bar
// stand on the desktop's own colours and keep the desktop's text colour, light or dark.
void useSystemText(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
    palette.setColor(QPalette::ButtonText, system.color(QPalette::ButtonText));
    widget->setPalette(palette);
}

// The stored value of `key`, or nothing when the key is missing or not a whole number: two reads
// with different defaults agree only on a value that is really there.
std::optional<int> readStoredInteger(const IniSection& ini, const QString& key)
{
    const int value = ini.readInteger(key, 0);
    if (value != 0 || ini.readInteger(key, 1) == 0) return value;
    return std::nullopt;
}

std::optional<int> readStoredCoordinate(const IniSection& ini, const QString& key)
{
    const std::optional<int> stored = readStoredInteger(ini, key);
    if (!stored) return std::nullopt;
    return clampStoredCoordinate(*stored);
}

// The available areas of all screens, the primary screen's first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas << screen->availableGeometry();
    }
    return areas;
}

// The path of a file URL as the file system spells it. The percent-encoded bytes of a name that
// is not UTF-8 (which only a Unix file system has) would not survive a decoding into text, so
// they are kept as they are; every other name is the URL's local file, which on Windows is
// "C:/…" where the URL's path is "/C:/…".
QByteArray localFileBytes(const QUrl& url)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    if (url.host().isEmpty() && utf8.hasError()) return bytes;
    return fileNameBytes(url.toLocalFile());
}

}  // namespace

MainWindow::MainWindow(QString settingsFile)
    : QMainWindow(nullptr, kWindowFlags), m_settingsFile(std::move(settingsFile))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("frmMain"));
    setFont(formFont());
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setFixedSize(kInitialSize);
    m_drag = new WindowDrag(this);

    createActions();
    createMenus();
    createClientArea();
    finishCreation();
}

MainWindow::~MainWindow() = default;

void MainWindow::createActions()
{
    const auto makeAction = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        // Held by the window too, so that the shortcuts also work while the menu bar is hidden.
        addAction(action);
        return action;
    };

    m_exitAction = makeAction("actAppExit", QStringLiteral("E&xit"));
    m_exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_optionsAction = makeAction("actOptions", QStringLiteral("Options"));
    m_optionsAction->setVisible(false);

    m_slimAction = makeAction("actViewSlim", QStringLiteral("Slim"));
    m_slimAction->setCheckable(true);

    m_stayOnTopAction = makeAction("actViewStayOnTop", QStringLiteral("Stay On Top"));
    m_stayOnTopAction->setCheckable(true);
    // A Wayland compositor lets no window keep itself above the others: there the command is
    // greyed rather than a check mark that does nothing.
    m_stayOnTopAction->setEnabled(platformKeepsWindowsOnTop(QGuiApplication::platformName()));

    m_helpAction = makeAction("actHelp", QStringLiteral("&Help"));
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_helpAction->setEnabled(false);

    m_aboutAction = makeAction("actAbout", QStringLiteral("&About..."));

    connectGuarded(m_exitAction, &QAction::triggered, this, &MainWindow::onExitTriggered);
    connect(m_optionsAction, &QAction::triggered, this, &MainWindow::optionsRequested);
    connectGuarded(m_slimAction, &QAction::triggered, this, &MainWindow::onSlimToggled);
    connectGuarded(m_stayOnTopAction, &QAction::triggered, this, &MainWindow::onStayOnTopToggled);
    connectGuarded(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::createMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));
    m_menuBar->setAccessibleName(QStringLiteral("Main menu"));
    m_menuBar->setFixedHeight(kMenuBarHeight);
    m_menuBar->setFont(formFont());
    useSystemText(m_menuBar);
    // A press on the bar beside the menus moves the window.
    m_menuBar->installEventFilter(this);
    setMenuBar(m_menuBar);

    QMenu* fileMenu = m_menuBar->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    fileMenu->addAction(m_optionsAction);
    fileMenu->addAction(new MenuEntry(QStringLiteral("&Slim"), m_slimAction, fileMenu));
    fileMenu->addAction(new MenuEntry(QStringLiteral("S&tay On Top"), m_stayOnTopAction, fileMenu));
    fileMenu->addSeparator();
    fileMenu->addAction(m_exitAction);

    QMenu* helpMenu = m_menuBar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    helpMenu->addAction(m_helpAction);
    helpMenu->addSeparator();
    helpMenu->addAction(m_aboutAction);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("pabMain"));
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
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::giveCommandsTheirPictures);
    }
}

// The commands' pictures are only ever seen in the menus: drawn from their SVG when a menu first
// opens, which most runs never do, rather than at every start.
void MainWindow::giveCommandsTheirPictures()
{
    if (!m_exitAction->icon().isNull()) return;
    m_exitAction->setIcon(PictureIcon(u"mainwindow/exit"));
    m_helpAction->setIcon(PictureIcon(u"mainwindow/help"));
    m_aboutAction->setIcon(PictureIcon(u"mainwindow/about"));
}

void MainWindow::createClientArea()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    m_titlePanel = new QWidget(body);
    m_titlePanel->setObjectName(QStringLiteral("pnTitle"));
    m_titlePanel->setAccessibleName(QStringLiteral("Title"));
    m_titlePanel->setFixedHeight(kTitleHeight);
    auto* titleLayout = new QVBoxLayout(m_titlePanel);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleStrip = new TitleStrip(m_titlePanel);
    m_titleStrip->setObjectName(QStringLiteral("cabtTitle"));
    titleLayout->addWidget(m_titleStrip);

    m_closeImage = new CloseImage(m_titleStrip);
    m_closeImage->setObjectName(QStringLiteral("imgClose"));
    m_closeImage->hide();
    connectGuarded(m_closeImage, &CloseImage::clicked, this, &MainWindow::onCloseImageClicked);

    m_clientArea = new QWidget(body);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAccessibleName(QStringLiteral("Client area"));
    auto* clientLayout = new QGridLayout(m_clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);

    bodyLayout->addWidget(m_titlePanel);
    bodyLayout->addWidget(m_clientArea, 1);
    setCentralWidget(body);

    m_statusLine = new StatusBar(this);
    m_statusLine->setObjectName(QStringLiteral("StatusBar"));
    m_statusLine->setAccessibleName(QStringLiteral("Status bar"));
    m_statusLine->setFixedHeight(kStatusBarHeight);
    useSystemText(m_statusLine);
    setStatusBar(m_statusLine);
}

void MainWindow::finishCreation()
{
    m_aboutDialog = new AboutDialog(this);
    setAllowFileDrop(false);
    // The native window exists from here on: slim and stay-on-top change its flags in place.
    create();
    // Its first exposure tells when the window manager has placed and framed it.
    windowHandle()->installEventFilter(this);

    // The tool's panels and controls take this colour unless they set their own.
    QPalette accentText = palette();
    accentText.setColor(QPalette::WindowText, accentColor());
    setPalette(accentText);

    loadSettings();
}

void MainWindow::setSlim(bool slim)
{
    m_slim = slim;
    m_slimAction->setChecked(slim);
    setTopLevelFlag(Qt::FramelessWindowHint, slim);
    m_menuBar->setVisible(!slim);
    m_closeImage->setVisible(slim);
    m_statusLine->setVisible(!slim);
    // The title strip and the tool's panels keep their height in both modes.
    const int normal = m_windowHeight - kFrameAllowance;
    const int height = slim ? normal - kMenuBarHeight - kStatusBarHeight : normal;
    if (height > 0) setFixedHeight(height);
}

void MainWindow::setStayOnTop(bool stayOnTop)
{
    // Where the command is greyed the stored choice is kept, unshown, for the next X session.
    m_stayOnTop = stayOnTop;
    m_stayOnTopAction->setChecked(stayOnTop && m_stayOnTopAction->isEnabled());
    setTopLevelFlag(Qt::WindowStaysOnTopHint, stayOnTop);
}

void MainWindow::setWindowWidth(int width)
{
    m_windowWidth = width;
    if (width > 0) setFixedWidth(width);
}

void MainWindow::setWindowHeight(int height)
{
    m_windowHeight = height;
    if (height > kFrameAllowance) setFixedHeight(height - kFrameAllowance);
}

void MainWindow::setAllowFileDrop(bool allow)
{
    m_allowFileDrop = allow;
    setAcceptDrops(allow);
}

void MainWindow::setTopLevelFlag(Qt::WindowType flag, bool on)
{
    // Changed on the native window in place: QWidget::setWindowFlag would hide the window. The
    // widget's own copy is kept in step so that windowFlags() stays true.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(flag, on);
    if (QWindow* handle = windowHandle()) handle->setFlags(flags);
    overrideWindowFlags(flags);
}

void MainWindow::hostPanel(QWidget* panel)
{
    const bool hiddenByOwner =
        panel->isHidden() && panel->testAttribute(Qt::WA_WState_ExplicitShowHide);
    static_cast<QGridLayout*>(m_clientArea->layout())->addWidget(panel, 0, 0);
    panel->setVisible(!hiddenByOwner);
}

void MainWindow::loadSettings()
{
    const IniSection ini(m_settingsFile, kSection);
    setSlim(ini.readBool(QStringLiteral("Slim"), false));
    setStayOnTop(ini.readBool(QStringLiteral("StayOnTop"), false));
    const auto left = readStoredCoordinate(ini, QStringLiteral("Left"));
    const auto top = readStoredCoordinate(ini, QStringLiteral("Top"));
    m_positionToSettle = left || top;
    if (left && top) {
        // Placed by its client area, as it was saved; placing the frame there instead would let
        // the window creep by the frame's thickness at every start.
        setGeometry(reachableClient(QRect(QPoint(*left, *top), size())));
    } else {
        // Without a stored edge the window system keeps choosing where the window goes; the
        // other edge of a lone one is where it puts the window, known once the window is shown.
        m_loneLeft = left;
        m_loneTop = top;
    }
}

// A position saved with another screen layout, or edited by hand, must not put the window out
// of reach. The grip is the frame's title bar with the top of the client area below it: the menu
// bar in normal mode, the title strip in slim mode, where there is no frame.
QRect MainWindow::reachableClient(const QRect& client) const
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return reachableFrame(client.marginsAdded(frame), frame.top() + kTitleHeight, availableAreas())
        .marginsRemoved(frame);
}

// Before the window is shown the window manager's frame is not known (and on X11 neither is the
// place it gives a window of its own accord); at the first exposure both are.
void MainWindow::settlePosition()
{
    m_positionToSettle = false;
    QRect client = geometry();
    if (m_loneLeft) client.moveLeft(*std::exchange(m_loneLeft, std::nullopt));
    if (m_loneTop) client.moveTop(*std::exchange(m_loneTop, std::nullopt));
    const QRect reachable = reachableClient(client);
    if (reachable != geometry()) setGeometry(reachable);
}

// A window closed before it was ever shown keeps the lone edge it was given.
QPoint MainWindow::savedPosition() const
{
    return {m_loneLeft.value_or(geometry().x()), m_loneTop.value_or(geometry().y())};
}

void MainWindow::saveSettings()
{
    IniSectionWriter ini(m_settingsFile, kSection);
    ini.writeBool(QStringLiteral("Slim"), m_slim);
    ini.writeBool(QStringLiteral("StayOnTop"), m_stayOnTop);
    // The edges of the client area: the window manager's frame around it is not known before the
    // window is first shown, so only the client area can be put back exactly where it was.
    const QPoint position = savedPosition();
    ini.writeInteger(QStringLiteral("Left"), position.x());
    ini.writeInteger(QStringLiteral("Top"), position.y());
    ini.save();
}

void MainWindow::onExitTriggered()
{
    close();
}

void MainWindow::onSlimToggled(bool checked)
{
    setSlim(checked);
}

void MainWindow::onStayOnTopToggled(bool checked)
{
    setStayOnTop(checked);
}

void MainWindow::showAbout()
{
    m_aboutDialog->setLanguage(0);
    m_aboutDialog->exec();
}

void MainWindow::onCloseImageClicked()
{
    close();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

bool MainWindow::isDragArea(const QWidget* widget) const
{
    return widget == nullptr || widget == centralWidget() || widget == m_titlePanel ||
           widget == m_titleStrip || widget == m_clientArea;
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // Presses that no child took arrive here, also those on the tool's panels: only the window's
    // own areas move it. The right button is left to the context menu.
    if (event->button() == Qt::LeftButton && isDragArea(childAt(event->position().toPoint()))) {
        const QPoint at = event->globalPosition().toPoint();
        runGuarded([&] { onMousePressed(at); });
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_positionToSettle &&
        windowHandle()->isExposed()) {
        settlePosition();
    }
    if (watched == m_menuBar && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton &&
            !m_menuBar->actionAt(press->position().toPoint())) {
            const QPoint at = press->globalPosition().toPoint();
            runGuarded([&] { onMousePressed(at); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onMousePressed(QPoint globalPos)
{
    m_drag->start(globalPos);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_allowFileDrop && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!m_allowFileDrop) return;
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    QList<QByteArray> fileNames;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) fileNames << localFileBytes(url);
    }
    // The files came from another program: bring this one to the front.
    raise();
    activateWindow();
    emit filesDropped(fileNames);
}
