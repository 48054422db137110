#include "ui/mainwindow/TfrmMain.h"

#include "ui/about/TkxAboutForm.h"
#include "ui/mainwindow/CloseImage.h"
#include "ui/mainwindow/MenuEntry.h"
#include "core/session/SessionPlatform.h"
#include "ui/mainwindow/SimpleStatusBar.h"
#include "ui/mainwindow/TitleStrip.h"
#include "ui/mainwindow/WindowDrag.h"
#include "ui/mainwindow/WindowPlacement.h"
#include "ui/controls/ErrorReport.h"
#include "resources/Pictures.h"
#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/SettingsFileName.h"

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
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <utility>

TfrmMain* frmMain = nullptr;
TkxAboutForm* AboutBox = nullptr;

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

const QColor kAccentColor(0xBF, 0xBD, 0x0F);

// A caption bar with the system menu, minimise and close; no maximise, since the size is fixed.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Tahoma 8 pt: 11 pixels at the 96 dpi the layout is drawn for.
QFont TahomaFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

// The window passes its accent text colour on to its children; the menu bar and the status bar
// stand on the desktop's own colours and keep the desktop's text colour, light or dark.
void UseSystemText(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
    palette.setColor(QPalette::ButtonText, system.color(QPalette::ButtonText));
    widget->setPalette(palette);
}

// The stored value of `key`, or nothing when the key is missing or not a whole number: two reads
// with different defaults agree only on a value that is really there.
std::optional<int> ReadStoredInteger(const IniSection& ini, const QString& key)
{
    const int value = ini.ReadInteger(key, 0);
    if (value != 0 || ini.ReadInteger(key, 1) == 0) return value;
    return std::nullopt;
}

std::optional<int> ReadStoredCoordinate(const IniSection& ini, const QString& key)
{
    const std::optional<int> stored = ReadStoredInteger(ini, key);
    if (!stored) return std::nullopt;
    return ClampStoredCoordinate(*stored);
}

// The available areas of all screens, the primary screen's first.
QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas << screen->availableGeometry();
    }
    return areas;
}

}  // namespace

TfrmMain::TfrmMain(QString settingsFileName)
    : QMainWindow(nullptr, kWindowFlags), settingsFileName_(std::move(settingsFileName))
{
    // The setters run below reach this window through the program-wide reference.
    frmMain = this;

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("frmMain"));
    setFont(TahomaFont());
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setFixedSize(kInitialSize);
    drag_ = new WindowDrag(this);

    CreateActions();
    CreateMenus();
    CreateClientArea();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // A settings file that cannot be written is reported, and the window goes all the same.
    if (savesSettings_) RunGuarded([this] { SaveSettings(); });
    if (AboutBox && AboutBox->parent() == this) {
        delete AboutBox;
        AboutBox = nullptr;
    }
    if (frmMain == this) frmMain = nullptr;
}

void TfrmMain::CreateActions()
{
    const auto makeAction = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        // Held by the window too, so that the shortcuts also work while the menu bar is hidden.
        addAction(action);
        return action;
    };

    actAppExit = makeAction("actAppExit", QStringLiteral("E&xit"));
    actAppExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    actOptions = makeAction("actOptions", QStringLiteral("Options"));
    actOptions->setVisible(false);

    actViewSlim = makeAction("actViewSlim", QStringLiteral("Slim"));
    actViewSlim->setCheckable(true);

    actViewStayOnTop = makeAction("actViewStayOnTop", QStringLiteral("Stay On Top"));
    actViewStayOnTop->setCheckable(true);
    // A Wayland compositor lets no window keep itself above the others: there the command is
    // greyed rather than a check mark that does nothing.
    actViewStayOnTop->setEnabled(PlatformKeepsWindowsOnTop(QGuiApplication::platformName()));

    actHelp = makeAction("actHelp", QStringLiteral("&Help"));
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actHelp->setEnabled(false);

    actAbout = makeAction("actAbout", QStringLiteral("&About..."));

    connect(actAppExit, &QAction::triggered, this,
            [this] { RunGuarded([this] { actAppExitExecute(); }); });
    connect(actOptions, &QAction::triggered, this,
            [this] { RunGuarded([this] { actOptionsExecute(); }); });
    connect(actViewSlim, &QAction::triggered, this,
            [this](bool checked) { RunGuarded([&] { actViewSlimExecute(checked); }); });
    connect(actViewStayOnTop, &QAction::triggered, this,
            [this](bool checked) { RunGuarded([&] { actViewStayOnTopExecute(checked); }); });
    connect(actAbout, &QAction::triggered, this,
            [this] { RunGuarded([this] { actAboutExecute(); }); });
}

void TfrmMain::CreateMenus()
{
    ActionMainMenuBar = new QMenuBar(this);
    ActionMainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));
    ActionMainMenuBar->setAccessibleName(QStringLiteral("Main menu"));
    ActionMainMenuBar->setFixedHeight(kMenuBarHeight);
    ActionMainMenuBar->setFont(TahomaFont());
    UseSystemText(ActionMainMenuBar);
    // A press on the bar beside the menus moves the window.
    ActionMainMenuBar->installEventFilter(this);
    setMenuBar(ActionMainMenuBar);

    QMenu* fileMenu = ActionMainMenuBar->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    fileMenu->addAction(actOptions);
    fileMenu->addAction(new MenuEntry(QStringLiteral("&Slim"), actViewSlim, fileMenu));
    fileMenu->addAction(new MenuEntry(QStringLiteral("S&tay On Top"), actViewStayOnTop, fileMenu));
    fileMenu->addSeparator();
    fileMenu->addAction(actAppExit);

    QMenu* helpMenu = ActionMainMenuBar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    helpMenu->addAction(actHelp);
    helpMenu->addSeparator();
    helpMenu->addAction(actAbout);

    pabMain = new QMenu(this);
    pabMain->setObjectName(QStringLiteral("pabMain"));
    pabMain->setAccessibleName(QStringLiteral("Window menu"));
    pabMain->addAction(actAbout);
    pabMain->addSeparator();
    pabMain->addAction(actOptions);
    pabMain->addAction(actViewSlim);
    pabMain->addAction(actViewStayOnTop);
    pabMain->addSeparator();
    pabMain->addAction(actAppExit);

    for (QMenu* menu : {fileMenu, helpMenu, pabMain}) {
        menu->setFont(TahomaFont());
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::GiveCommandsTheirPictures);
    }
}

// The commands' pictures are only ever seen in the menus: drawn from their SVG when a menu first
// opens, which most runs never do, rather than at every start.
void TfrmMain::GiveCommandsTheirPictures()
{
    if (!actAppExit->icon().isNull()) return;
    actAppExit->setIcon(PictureIcon(u"mainwindow/exit"));
    actHelp->setIcon(PictureIcon(u"mainwindow/help"));
    actAbout->setIcon(PictureIcon(u"mainwindow/about"));
}

void TfrmMain::CreateClientArea()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    pnTitle = new QWidget(body);
    pnTitle->setObjectName(QStringLiteral("pnTitle"));
    pnTitle->setAccessibleName(QStringLiteral("Title"));
    pnTitle->setFixedHeight(kTitleHeight);
    auto* titleLayout = new QVBoxLayout(pnTitle);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    cabtTitle = new TitleStrip(pnTitle);
    cabtTitle->setObjectName(QStringLiteral("cabtTitle"));
    titleLayout->addWidget(cabtTitle);

    imgClose = new CloseImage(cabtTitle);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    imgClose->hide();
    imgClose->OnClick = [this](QObject* sender) { imgCloseClick(sender); };

    clientArea_ = new QWidget(body);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientArea_->setAccessibleName(QStringLiteral("Client area"));
    auto* clientLayout = new QGridLayout(clientArea_);
    clientLayout->setContentsMargins(0, 0, 0, 0);

    bodyLayout->addWidget(pnTitle);
    bodyLayout->addWidget(clientArea_, 1);
    setCentralWidget(body);

    StatusBar = new SimpleStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setAccessibleName(QStringLiteral("Status bar"));
    StatusBar->setFixedHeight(kStatusBarHeight);
    UseSystemText(StatusBar);
    setStatusBar(StatusBar);
}

void TfrmMain::FormCreate()
{
    AboutBox = new TkxAboutForm(this);
    droppedFiles_.clear();
    setAllowFileDrop(false);
    // The native window exists from here on: slim and stay-on-top change its flags in place.
    create();
    // Its first exposure tells when the window manager has placed and framed it.
    windowHandle()->installEventFilter(this);

    // The tool's panels and controls take this colour unless they set their own.
    QPalette accentText = palette();
    accentText.setColor(QPalette::WindowText, kAccentColor);
    setPalette(accentText);

    LoadSettings();
}

void TfrmMain::setPrefsSlim(bool slim)
{
    prefsSlim_ = slim;
    actViewSlim->setChecked(slim);
    SetWindowFlag(Qt::FramelessWindowHint, slim);
    ActionMainMenuBar->setVisible(!slim);
    imgClose->setVisible(slim);
    StatusBar->setVisible(!slim);
    // The title strip and the tool's panels keep their height in both modes.
    const int normal = winMinHeight_ - kFrameAllowance;
    const int height = slim ? normal - kMenuBarHeight - kStatusBarHeight : normal;
    if (height > 0) setFixedHeight(height);
}

void TfrmMain::setPrefsStayOnTop(bool stayOnTop)
{
    // Where the command is greyed the stored choice is kept, unshown, for the next X session.
    prefsStayOnTop_ = stayOnTop;
    actViewStayOnTop->setChecked(stayOnTop && actViewStayOnTop->isEnabled());
    SetWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
}

void TfrmMain::setWinMinWidth(int width)
{
    winMinWidth_ = width;
    if (width > 0) setFixedWidth(width);
}

void TfrmMain::setWinMinHeight(int height)
{
    winMinHeight_ = height;
    if (height > kFrameAllowance) setFixedHeight(height - kFrameAllowance);
}

void TfrmMain::setAllowFileDrop(bool allow)
{
    allowFileDrop_ = allow;
    setAcceptDrops(allow);
}

void TfrmMain::SetWindowFlag(Qt::WindowType flag, bool on)
{
    // Changed on the native window in place: QWidget::setWindowFlag would hide the window. The
    // widget's own copy is kept in step so that windowFlags() stays true.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(flag, on);
    if (QWindow* handle = windowHandle()) handle->setFlags(flags);
    overrideWindowFlags(flags);
}

void TfrmMain::HostPanel(QWidget* panel)
{
    const bool hiddenByOwner =
        panel->isHidden() && panel->testAttribute(Qt::WA_WState_ExplicitShowHide);
    static_cast<QGridLayout*>(clientArea_->layout())->addWidget(panel, 0, 0);
    panel->setVisible(!hiddenByOwner);
}

QString TfrmMain::SettingsFile() const
{
    return settingsFileName_.isEmpty() ? SettingsFileName() : settingsFileName_;
}

void TfrmMain::LoadSettings()
{
    const IniSection ini(SettingsFile(), kSection);
    setPrefsSlim(ini.ReadBool(QStringLiteral("Slim"), false));
    setPrefsStayOnTop(ini.ReadBool(QStringLiteral("StayOnTop"), false));
    const auto left = ReadStoredCoordinate(ini, QStringLiteral("Left"));
    const auto top = ReadStoredCoordinate(ini, QStringLiteral("Top"));
    positionToSettle_ = left || top;
    if (left && top) {
        // Placed by its client area, as it was saved; placing the frame there instead would let
        // the window creep by the frame's thickness at every start.
        setGeometry(ReachableClient(QRect(QPoint(*left, *top), size())));
    } else {
        // Without a stored edge the window system keeps choosing where the window goes; the
        // other edge of a lone one is where it puts the window, known once the window is shown.
        loneLeft_ = left;
        loneTop_ = top;
    }
}

// A position saved with another screen layout, or edited by hand, must not put the window out
// of reach. The grip is the frame's title bar with the top of the client area below it: the menu
// bar in normal mode, the title strip in slim mode, where there is no frame.
QRect TfrmMain::ReachableClient(const QRect& client) const
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return ReachableFrame(client.marginsAdded(frame), frame.top() + kTitleHeight, AvailableAreas())
        .marginsRemoved(frame);
}

// Before the window is shown the window manager's frame is not known (and on X11 neither is the
// place it gives a window of its own accord); at the first exposure both are.
void TfrmMain::SettlePosition()
{
    positionToSettle_ = false;
    QRect client = geometry();
    if (loneLeft_) client.moveLeft(*std::exchange(loneLeft_, std::nullopt));
    if (loneTop_) client.moveTop(*std::exchange(loneTop_, std::nullopt));
    const QRect reachable = ReachableClient(client);
    if (reachable != geometry()) setGeometry(reachable);
}

// A window closed before it was ever shown keeps the lone edge it was given.
QPoint TfrmMain::SavedPosition() const
{
    return {loneLeft_.value_or(geometry().x()), loneTop_.value_or(geometry().y())};
}

void TfrmMain::SaveSettings()
{
    IniSectionWriter ini(SettingsFile(), kSection);
    ini.WriteBool(QStringLiteral("Slim"), prefsSlim_);
    ini.WriteBool(QStringLiteral("StayOnTop"), prefsStayOnTop_);
    // The edges of the client area: the window manager's frame around it is not known before the
    // window is first shown, so only the client area can be put back exactly where it was.
    const QPoint position = SavedPosition();
    ini.WriteInteger(QStringLiteral("Left"), position.x());
    ini.WriteInteger(QStringLiteral("Top"), position.y());
    ini.Save();
}

void TfrmMain::actAppExitExecute()
{
    close();
}

void TfrmMain::actOptionsExecute()
{
    Fire(OnOptionsExecute, this);
}

void TfrmMain::actViewSlimExecute(bool checked)
{
    setPrefsSlim(checked);
}

void TfrmMain::actViewStayOnTopExecute(bool checked)
{
    setPrefsStayOnTop(checked);
}

void TfrmMain::actAboutExecute()
{
    AboutBox->setLanguage(0);
    AboutBox->exec();
}

void TfrmMain::imgCloseClick(QObject*)
{
    close();
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event)
{
    pabMain->popup(event->globalPos());
    event->accept();
}

bool TfrmMain::IsDragArea(const QWidget* widget) const
{
    return widget == nullptr || widget == centralWidget() || widget == pnTitle ||
           widget == cabtTitle || widget == clientArea_;
}

void TfrmMain::mousePressEvent(QMouseEvent* event)
{
    // Presses that no child took arrive here, also those on the tool's panels: only the window's
    // own areas move it. The right button is left to the context menu.
    if (event->button() == Qt::LeftButton && IsDragArea(childAt(event->position().toPoint()))) {
        const QPoint at = event->globalPosition().toPoint();
        RunGuarded([&] { FormMouseDown(at); });
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && positionToSettle_ &&
        windowHandle()->isExposed()) {
        SettlePosition();
    }
    if (watched == ActionMainMenuBar && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton &&
            !ActionMainMenuBar->actionAt(press->position().toPoint())) {
            const QPoint at = press->globalPosition().toPoint();
            RunGuarded([&] { FormMouseDown(at); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormMouseDown(QPoint globalPos)
{
    drag_->Start(globalPos);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (allowFileDrop_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    if (!allowFileDrop_) return;
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    RunGuarded([&] {
        droppedFiles_.clear();
        for (const QUrl& url : urls) {
            if (url.isLocalFile()) droppedFiles_ << url.toLocalFile();
        }
        // The files came from another program: bring this one to the front.
        raise();
        activateWindow();
        Fire(OnAfterFileDrop, this);
    });
}
