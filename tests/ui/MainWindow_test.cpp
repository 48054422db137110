#include "ui/mainwindow/MainWindow.h"
#include "core/settings/ProgramSettings.h"
#include "support/ErrorRecorder.h"
#include "support/IniFile.h"
#include "support/WindowGrip.h"
#include "ui/about/AboutDialog.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/CloseImage.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Outer size given to a hosted window. The width is taken as it is, while the height includes the
// frame, so 300 leaves 300 - 31 = 269 for the client area.
constexpr int kWidth = 350;
constexpr int kHeight = 300;
// The outer frame the height counts; the client area has the rest.
constexpr int kFrameAllowance = 31;
constexpr int kClientHeight = kHeight - kFrameAllowance;
// Fixed heights of the three strips around the client area. A hosted panel gets 269 - 24 - 26 - 19
// = 200. Slim mode drops the menu bar and the status bar and leaves 269 - 24 - 19 = 226, which is
// the title's 26 plus the same 200.
constexpr int kMenuBarHeight = 24;
constexpr int kTitleHeight = 26;
constexpr int kStatusBarHeight = 19;

// The end of the program: the window's section is written, a failure reported, then the window
// goes. Its destructor writes nothing of its own.
void SaveAndDestroy(std::unique_ptr<MainWindow>& window, const QString& file)
{
    runGuarded([&] { ProgramSettings(file).saveWindow(window->settingsToKeep()); });
    window.reset();
}

// Searches all descendants of `root` by object name and type. A missing child fails the test but
// does not stop it, so the caller gets the null pointer and has to check it where the test should
// end early.
template <class T>
T* Find(const QObject* root, const char* name)
{
    auto* found = root->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Mouse input through the window, the way the platform delivers it: enter and leave events,
// the implicit grab of a press, context menu events.
QWindow* HandleOf(QWidget* widget)
{
    // A top-level widget has a QWindow only once its native window is created, so tests call
    // Show() before sending input this way.
    return widget->window()->windowHandle();
}

// Turns a widget position into one relative to the top-level window. The position may lie outside
// the widget: {-20, 10} on the close image at (324, 2) of a slim window becomes (304, 12), a spot
// on the title strip.
QPoint InWindow(QWidget* widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

// Press, Release and MoveTo are separate steps so that a test can look at the window between them
// and can let go of the button somewhere other than where it went down.
void Press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(HandleOf(widget), button, {}, InWindow(widget, pos));
}

void Release(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(HandleOf(widget), button, {}, InWindow(widget, pos));
}

void MoveTo(QWidget* widget, QPoint pos)
{
    QTest::mouseMove(HandleOf(widget), InWindow(widget, pos));
}

// Compares the full text with its '&' marks, so "&Slim" in the File menu and "Slim" in the pop-up
// menu are different entries. When nothing matches, the test fails and null comes back.
QAction* EntryNamed(const QWidget* menu, const QString& text)
{
    const QList<QAction*> entries = menu->actions();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const QAction* entry) { return entry->text() == text; });
    EXPECT_NE(found, entries.end()) << qPrintable(text);
    return found == entries.end() ? nullptr : *found;
}

// The entries a menu shows, top to bottom; "-" for a separator.
QStringList ShownEntries(QMenu* menu)
{
    // Works without opening the menu: actionGeometry() lays the entries out on demand and gives a
    // null rectangle for an invisible action. Sorting by the top edge makes the result the order
    // on screen, whatever order the actions were added in.
    QList<QAction*> shown;
    for (QAction* entry : menu->actions()) {
        if (!menu->actionGeometry(entry).isNull()) shown << entry;
    }
    std::sort(shown.begin(), shown.end(), [menu](QAction* a, QAction* b) {
        return menu->actionGeometry(a).top() < menu->actionGeometry(b).top();
    });
    QStringList texts;
    for (const QAction* entry : shown) texts << (entry->isSeparator() ? "-" : entry->text());
    return texts;
}

// Clicks the title in the bar and returns the popup that is then active. If that is not the
// title's own menu the test fails, and what is open, possibly nothing, is returned; Choose()
// refuses a null menu.
QMenu* OpenMenu(QMenuBar* bar, const QString& title)
{
    QAction* menuAction = EntryNamed(bar, title);
    if (!menuAction) return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(open, menuAction->menu()) << qPrintable(title);
    return open;
}

// Needs an open menu, because the click lands at the entry's place in it. The ASSERT lines leave
// only this helper, so the calling test goes on after a failure here.
void Choose(QMenu* menu, const QString& text)
{
    ASSERT_NE(menu, nullptr);
    QAction* entry = EntryNamed(menu, text);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

// Opens the window's context menu with a right-click on `widget`.
QMenu* RightClick(QWidget* widget, QPoint pos)
{
    QTest::mouseClick(HandleOf(widget), Qt::RightButton, {}, InWindow(widget, pos));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Closes one popup at a time until none is active, since a menu may have opened another. A popup
// left open would take the mouse input meant for the next step or test.
void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { CloseMenus(); }

    QString IniPath() const { return dir.filePath(QStringLiteral("velt.ini")); }

    // Opening for writing empties the file, so nothing from an earlier window or loop pass
    // remains. The file is closed on return, which puts the text on disk before a window reads it.
    void WriteIni(const QByteArray& text) const
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The lines of the file without their line ends; trimming also takes off a '\r', so both kinds
    // of line end compare equal. A file that cannot be opened gives an empty list.
    QStringList IniLines() const
    {
        QFile file(IniPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines) line = line.trimmed();
        return lines;
    }

    std::unique_ptr<MainWindow> MakeWindow() const
    {
        return std::make_unique<MainWindow>(ProgramSettings(IniPath()).window());
    }

    // The window the way the host sets it up: size and captions.
    std::unique_ptr<MainWindow> MakeHostedWindow(QWidget** panel = nullptr) const
    {
        auto window = MakeWindow();
        auto* dummy = new QWidget;
        dummy->setObjectName(QStringLiteral("hostedPanel"));
        window->hostPanel(dummy);
        if (panel) *panel = dummy;
        window->setWindowWidth(kWidth);
        window->setWindowHeight(kHeight);
        window->setWindowTitle(QStringLiteral("Vantor Velt"));
        window->titleStrip()->setCaption(QStringLiteral("Bitrate Calculator"));
        window->statusLine()->setSimpleText(QStringLiteral("Ready."));
        return window;
    }

    // Waits until the window is exposed, so that geometry and painting are real, then makes it the
    // active window, which keyboard shortcuts such as Ctrl+Q depend on.
    static void Show(MainWindow& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    QTemporaryDir dir;
    ErrorRecorder errors;
};

TEST_F(MainWindowTest, MenusOfferTheirEntriesInOrderWithShortcutsAndStates)
{
    auto window = MakeWindow();
    auto* bar = Find<QMenuBar>(window.get(), "menuBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
    QMenu* file = EntryNamed(bar, "&File")->menu();
    QMenu* help = EntryNamed(bar, "&Help")->menu();
    auto* popup = Find<QMenu>(window.get(), "popupMenu");
    ASSERT_TRUE(file && help && popup);

    EXPECT_EQ(ShownEntries(file), QStringList({"&Slim", "S&tay On Top", "-", "E&xit"}));
    EXPECT_EQ(ShownEntries(help), QStringList({"&Help", "-", "&About..."}));
    EXPECT_EQ(ShownEntries(popup),
              QStringList({"&About...", "-", "Slim", "Stay On Top", "-", "E&xit"}));

    auto* exit = Find<QAction>(window.get(), "exitAction");
    auto* helpAction = Find<QAction>(window.get(), "helpAction");
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(helpAction->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_FALSE(helpAction->isEnabled());
    EXPECT_TRUE(Find<QAction>(window.get(), "aboutAction")->isEnabled());
    EXPECT_TRUE(Find<QAction>(window.get(), "slimAction")->isCheckable());
    EXPECT_TRUE(Find<QAction>(window.get(), "stayOnTopAction")->isCheckable());
    // Each menu holding pictured commands shows their pictures once it opens.
    for (QMenu* menu : {file, help, popup}) {
        auto fresh = MakeWindow();
        auto* same = Find<QMenu>(fresh.get(), menu->objectName().toLatin1().constData());
        ASSERT_NE(same, nullptr);
        same->popup(QPoint(0, 0));
        int pictured = 0;
        for (QAction* action : same->actions()) {
            if (!QStringList{"exitAction", "helpAction", "aboutAction"}.contains(
                    action->objectName()))
                continue;
            ++pictured;
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull())
                << action->objectName().toStdString();
        }
        EXPECT_GE(pictured, 1) << menu->objectName().toStdString();
        same->close();
    }

    // The entries with a caption of their own stand for the View actions.
    EXPECT_FALSE(EntryNamed(file, "&Slim")->isChecked());
    window->setSlim(true);
    EXPECT_TRUE(EntryNamed(file, "&Slim")->isChecked());
    window->setStayOnTop(true);
    EXPECT_TRUE(EntryNamed(file, "S&tay On Top")->isChecked());
}

TEST_F(MainWindowTest, OptionsAppearsInBothMenusOnlyOnceTheToolMakesItVisible)
{
    auto window = MakeWindow();
    auto* bar = Find<QMenuBar>(window.get(), "menuBar");
    QMenu* file = EntryNamed(bar, "&File")->menu();
    auto* popup = Find<QMenu>(window.get(), "popupMenu");
    EXPECT_FALSE(ShownEntries(file).contains("Options"));
    EXPECT_FALSE(ShownEntries(popup).contains("Options"));

    window->optionsAction()->setVisible(true);
    EXPECT_EQ(ShownEntries(file), QStringList({"Options", "&Slim", "S&tay On Top", "-", "E&xit"}));
    EXPECT_EQ(ShownEntries(popup),
              QStringList({"&About...", "-", "Options", "Slim", "Stay On Top", "-", "E&xit"}));
}

TEST_F(MainWindowTest, OptionsRunsTheToolsHandlerAndNothingWithoutOne)
{
    auto window = MakeHostedWindow();
    window->optionsAction()->setVisible(true);
    Show(*window);
    auto* bar = Find<QMenuBar>(window.get(), "menuBar");

    Choose(OpenMenu(bar, "&File"), "Options");
    EXPECT_TRUE(window->isVisible());

    int runs = 0;
    QObject::connect(window.get(), &MainWindow::optionsRequested, window.get(), [&] { ++runs; });
    Choose(OpenMenu(bar, "&File"), "Options");
    Choose(RightClick(window->titleStrip(), {40, 10}), "Options");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(MainWindowTest, AFailingOptionsHandlerIsReportedAndTheWindowGoesOn)
{
    auto window = MakeHostedWindow();
    window->optionsAction()->setVisible(true);
    Show(*window);
    connectGuarded(window.get(), &MainWindow::optionsRequested, window.get(),
                   [] { throw std::runtime_error("Options failed"); });
    Choose(OpenMenu(Find<QMenuBar>(window.get(), "menuBar"), "&File"), "Options");
    EXPECT_EQ(errors.Messages(), QStringList({"Options failed."}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, StartsUntitledInTheFramesOwnColours)
{
    auto window = MakeWindow();
    EXPECT_EQ(window->windowTitle(), QString());  // the host gives it its title
    EXPECT_EQ(window->size(), QSize(537, 343));
    EXPECT_EQ(window->palette().color(QPalette::WindowText), QColor(0xBF, 0xBD, 0x0F));
    EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->acceptDrops());
    ASSERT_NE(window->aboutDialog(), nullptr);
    EXPECT_EQ(window->aboutDialog()->parent(), window.get());
}

TEST_F(MainWindowTest, HostedPanelsFillTheClientAreaAndTakeTheWindowsTextColour)
{
    QWidget* panel = nullptr;
    auto window = MakeHostedWindow(&panel);
    auto* hiddenPanel = new QWidget;
    hiddenPanel->hide();
    window->hostPanel(hiddenPanel);
    Show(*window);

    QWidget* area = window->clientArea();
    EXPECT_EQ(panel->parentWidget(), area);
    EXPECT_EQ(panel->geometry(), area->rect());
    EXPECT_EQ(area->size(),
              QSize(kWidth, kClientHeight - kMenuBarHeight - kTitleHeight - kStatusBarHeight));
    EXPECT_EQ(area->mapTo(window.get(), QPoint(0, 0)), QPoint(0, kMenuBarHeight + kTitleHeight));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(hiddenPanel->isVisible());
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(0xBF, 0xBD, 0x0F));
    EXPECT_EQ(panel->font().family(), "Tahoma");
    // Menu bar and status bar keep black text.
    EXPECT_EQ(Find<QMenuBar>(window.get(), "menuBar")->palette().color(QPalette::ButtonText),
              QColor(Qt::black));
    EXPECT_EQ(window->statusLine()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(window->statusLine()->simpleText(), "Ready.");
}

TEST_F(MainWindowTest, SlimModeTakesAwayExactlyTheMenuBarAndTheStatusBar)
{
    QWidget* panel = nullptr;
    auto window = MakeHostedWindow(&panel);
    Show(*window);
    auto* bar = Find<QMenuBar>(window.get(), "menuBar");
    auto* close = Find<CloseImage>(window.get(), "closeImage");
    const WId nativeWindow = window->winId();
    const int panelHeight = kClientHeight - kMenuBarHeight - kTitleHeight - kStatusBarHeight;

    EXPECT_EQ(window->height(), kClientHeight);
    EXPECT_EQ(window->width(), kWidth);
    EXPECT_FALSE(close->isVisible());

    Choose(RightClick(window->titleStrip(), {40, 10}), "Slim");
    QApplication::processEvents();
    EXPECT_TRUE(window->isSlim());
    EXPECT_TRUE(Find<QAction>(window.get(), "slimAction")->isChecked());
    EXPECT_EQ(window->height(), kClientHeight - kMenuBarHeight - kStatusBarHeight);
    EXPECT_EQ(window->width(), kWidth);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(window->statusLine()->isVisible());
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->geometry(), QRect(kWidth - 21 - 5, 2, 21, 21));
    EXPECT_EQ(window->titleStrip()->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(panel->height(), panelHeight);
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Changed in place: the window neither hid nor got a new native window.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->winId(), nativeWindow);

    Choose(RightClick(window->titleStrip(), {40, 10}), "Slim");
    QApplication::processEvents();
    EXPECT_FALSE(window->isSlim());
    EXPECT_EQ(window->height(), kClientHeight);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(window->statusLine()->isVisible());
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(panel->height(), panelHeight);
    EXPECT_FALSE(window->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, SlimModeReadBeforeTheToolSetsTheHeightTakesTheHeightItIsGiven)
{
    WriteIni("[Main]\nSlim=1\n");
    auto window = MakeWindow();
    EXPECT_TRUE(window->isSlim());
    // With no height given yet, slim mode has no height to apply.
    EXPECT_EQ(window->height(), 343);

    window->setWindowWidth(kWidth);
    window->setWindowHeight(kHeight);
    EXPECT_EQ(window->height(), kClientHeight - kMenuBarHeight - kStatusBarHeight);
    window->setSlim(false);
    EXPECT_EQ(window->height(), kClientHeight);
    window->setWindowHeight(kHeight + 10);
    EXPECT_EQ(window->height(), kClientHeight + 10);
}

TEST_F(MainWindowTest, StayOnTopIsSetOnTheNativeWindowAndSurvivesSlimChanges)
{
    auto window = MakeHostedWindow();
    Show(*window);
    const WId nativeWindow = window->winId();
    const auto onTop = [&] {
        return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_FALSE(onTop());

    Choose(OpenMenu(Find<QMenuBar>(window.get(), "menuBar"), "&File"), "S&tay On Top");
    EXPECT_TRUE(window->staysOnTop());
    EXPECT_TRUE(Find<QAction>(window.get(), "stayOnTopAction")->isChecked());
    EXPECT_TRUE(onTop());

    window->setSlim(true);
    EXPECT_TRUE(onTop());
    window->setSlim(false);
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->winId(), nativeWindow);

    window->setStayOnTop(false);
    EXPECT_FALSE(onTop());
    EXPECT_FALSE(Find<QAction>(window.get(), "stayOnTopAction")->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowTest, CloseImageShowsHoverAndPressedPicturesAndClosesOnClick)
{
    auto window = MakeHostedWindow();
    window->setSlim(true);
    Show(*window);
    auto* close = Find<CloseImage>(window.get(), "closeImage");
    using Picture = CloseImage::Picture;
    // The centre of the cross and a point of the square beside it.
    const auto crossColour = [&] { return close->grab().toImage().pixelColor(10, 10); };
    const auto squareColour = [&] { return close->grab().toImage().pixelColor(2, 10); };

    MoveTo(window->titleStrip(), {40, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Normal);
    EXPECT_EQ(crossColour(), QColor(Qt::white));
    const QColor restingSquare = squareColour();

    MoveTo(close, {10, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Hover);
    EXPECT_EQ(crossColour(), QColor(Qt::yellow));
    EXPECT_EQ(squareColour(), restingSquare);

    MoveTo(window->titleStrip(), {40, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Normal);

    // Pressed until the pointer leaves, even once the button is up again.
    MoveTo(close, {10, 10});
    Press(close, {10, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Pressed);
    EXPECT_EQ(crossColour(), QColor(Qt::yellow));
    EXPECT_GT(squareColour().lightness(), restingSquare.lightness());
    MoveTo(close, {-20, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Normal);
    MoveTo(close, {10, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Hover);
    MoveTo(close, {-20, 10});
    Release(close, {-20, 10});  // released outside: no click
    EXPECT_TRUE(window->isVisible());
    MoveTo(close, {10, 10});
    Press(close, {10, 10});
    MoveTo(window->titleStrip(), {40, 10});
    EXPECT_EQ(close->currentPicture(), Picture::Normal);
    Release(window->titleStrip(), {40, 10});
    EXPECT_TRUE(window->isVisible());

    MoveTo(close, {10, 10});
    Press(close, {10, 10});
    Release(close, {10, 10});
    EXPECT_FALSE(window->isVisible());
}

// Every route out of the program closes the main window.
class CloseRouteTest : public MainWindowTest,
                       public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(CloseRouteTest, ClosesTheWindow)
{
    const auto [route, slim] = GetParam();
    auto window = MakeHostedWindow();
    window->setSlim(slim);
    Show(*window);
    const QString name = QString::fromLatin1(route);
    if (name == "Ctrl+Q") {
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    } else if (name == "File menu") {
        Choose(OpenMenu(Find<QMenuBar>(window.get(), "menuBar"), "&File"), "E&xit");
    } else if (name == "Alt+F, X") {
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    } else if (name == "pop-up menu") {
        Choose(RightClick(window->clientArea(), {100, 50}), "E&xit");
    }
    EXPECT_FALSE(window->isVisible()) << route;
}

INSTANTIATE_TEST_SUITE_P(Routes, CloseRouteTest,
                         ::testing::Values(std::pair{"Ctrl+Q", false}, std::pair{"Ctrl+Q", true},
                                           std::pair{"File menu", false},
                                           std::pair{"Alt+F, X", false},
                                           std::pair{"pop-up menu", false},
                                           std::pair{"pop-up menu", true}));

TEST_F(MainWindowTest, RightClickAnywhereOnTheWindowOpensItsMenu)
{
    QWidget* panel = nullptr;
    auto window = MakeHostedWindow(&panel);
    Show(*window);
    auto* popup = Find<QMenu>(window.get(), "popupMenu");
    auto* bar = Find<QMenuBar>(window.get(), "menuBar");
    for (QWidget* target :
         {static_cast<QWidget*>(window->titleStrip()), panel, static_cast<QWidget*>(bar),
          static_cast<QWidget*>(window->statusLine())}) {
        const QPoint spot = target == bar ? QPoint(bar->width() - 20, 12) : QPoint(30, 8);
        EXPECT_EQ(RightClick(target, spot), popup) << qPrintable(target->objectName());
        CloseMenus();
    }
    // The right button does not move the window.
    EXPECT_FALSE(window->testAttribute(Qt::WA_Moved));
}

// One area and whether dragging it moves the window. `area` is an object name, except "panel",
// which stands for the hosted widget that has no name. ClientArea runs without a panel because a
// panel fills it and would take the press.
struct DragCase {
    const char* area;
    bool hostPanel;
    bool moves;
};

class WindowDragTest : public MainWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WindowDragTest, OnlyTheWindowsOwnAreasMoveIt)
{
    const DragCase drag = GetParam();
    auto window = MakeWindow();
    QWidget* panel = nullptr;
    if (drag.hostPanel) {
        panel = new QWidget;
        window->hostPanel(panel);
    }
    window->setWindowWidth(kWidth);
    window->setWindowHeight(kHeight);
    window->move(100, 100);
    Show(*window);

    const QString area = QString::fromLatin1(drag.area);
    QWidget* target = area == "panel" ? panel : Find<QWidget>(window.get(), drag.area);
    ASSERT_NE(target, nullptr);
    const QPoint grip = area == "menuBar" ? QPoint(target->width() - 20, 12) : QPoint(60, 8);
    const QPoint start = window->pos();
    const QPoint shift(-30, 6);
    Press(target, grip);
    MoveTo(target, grip + shift);
    // The window has moved with the pointer, which holds it at the same spot.
    Release(target, drag.moves ? grip : grip + shift);

    const QPoint end = drag.moves ? start + shift : start;
    EXPECT_EQ(window->pos(), end) << drag.area;
    // The drag is over: the pointer no longer moves the window.
    MoveTo(window.get(), {10, 100});
    EXPECT_EQ(window->pos(), end) << drag.area;
}

INSTANTIATE_TEST_SUITE_P(Areas, WindowDragTest,
                         ::testing::Values(DragCase{"titleStrip", true, true},
                                           DragCase{"menuBar", true, true},
                                           DragCase{"clientArea", false, true},
                                           DragCase{"panel", true, false},
                                           DragCase{"statusBar", true, false}));

TEST_F(MainWindowTest, AMenuTitleOpensItsMenuInsteadOfMovingTheWindow)
{
    auto window = MakeHostedWindow();
    window->move(100, 100);
    Show(*window);
    EXPECT_NE(OpenMenu(Find<QMenuBar>(window.get(), "menuBar"), "&Help"), nullptr);
    EXPECT_EQ(window->pos(), QPoint(100, 100));
}

TEST_F(MainWindowTest, SettingsAreReadAtCreationAndWrittenInOrderAtDestruction)
{
    WriteIni("[Main]\nStayOnTop=1\nSlim=0\nLeft=120\nTop=80\n");
    auto window = MakeWindow();
    EXPECT_FALSE(window->isSlim());
    EXPECT_TRUE(window->staysOnTop());
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->geometry().topLeft(), QPoint(120, 80));

    window->setSlim(true);
    window->setStayOnTop(false);
    window->setGeometry(QRect(QPoint(-15, 640), window->size()));
    SaveAndDestroy(window, IniPath());
    // Existing keys are replaced where they stand.
    EXPECT_EQ(IniLines(), QStringList({"[Main]", "StayOnTop=0", "Slim=1", "Left=-15", "Top=640"}));
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(MainWindowTest, ANewFileGetsTheKeysInWriteOrder)
{
    auto window = MakeWindow();
    window->setGeometry(QRect(QPoint(7, 9), window->size()));
    SaveAndDestroy(window, IniPath());
    EXPECT_EQ(IniLines(), QStringList({"[Main]", "Slim=0", "StayOnTop=0", "Left=7", "Top=9"}));
}

TEST_F(MainWindowTest, WithoutAStoredPositionTheWindowSystemPlacesTheWindow)
{
    WriteIni("[Main]\nLeft=abc\n");
    auto window = MakeWindow();
    // Text that is not a number counts as no stored position. The attribute must stay unset,
    // because Qt leaves the placing to the window system only for a window that was not moved.
    EXPECT_FALSE(window->testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(window->isSlim());
    EXPECT_FALSE(window->staysOnTop());
}

TEST_F(MainWindowTest, AStoredZeroIsAPositionToo)
{
    // The frame goes into the screen's corner, where its title bar is still in reach.
    WriteIni("[Main]\nLeft=0\nTop=0\n");
    auto window = MakeHostedWindow();
    // Zero must not be mistaken for a missing key: here the position counts as set, whereas a file
    // without usable numbers leaves this attribute off.
    EXPECT_TRUE(window->testAttribute(Qt::WA_Moved));
    Show(*window);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 0));
}

TEST_F(MainWindowTest, AStoredPositionOffEveryScreenIsBroughtOntoTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QByteArray& stored :
         {QByteArray("Left=40000\nTop=40000\n"), QByteArray("Left=-2147483648\nTop=-2147483648\n"),
          QByteArray("Left=2147483647\nTop=2147483647\n"),
          QByteArray("Left=2147483647\nTop=-2147483648\n"), QByteArray("Left=0x7FFFFFFF\nTop=10\n"),
          QByteArray("Left=2147483647\n"), QByteArray("Top=-2147483648\n"),
          QByteArray("Left=10\nTop=-5000\n")}) {
        WriteIni("[Main]\n" + stored);
        auto window = MakeHostedWindow();
        if (stored.contains("Left") && stored.contains("Top")) {
            EXPECT_TRUE(area.contains(window->geometry().topLeft())) << stored.toStdString();
        }
        Show(*window);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(GripOnScreen(*window))
            << stored.toStdString() << " frame at " << frame.x() << ", " << frame.y();
        // What is written back is where the window stands, not the stored number.
        const QPoint shown = window->geometry().topLeft();
        SaveAndDestroy(window, IniPath());
        const IniFile saved(IniPath());
        EXPECT_EQ(saved.readInteger("Main", "Left", -1), shown.x()) << stored.toStdString();
        EXPECT_EQ(saved.readInteger("Main", "Top", -1), shown.y()) << stored.toStdString();
    }
    // A position on the screen stays as it is.
    WriteIni("[Main]\nLeft=20\nTop=30\n");
    EXPECT_EQ(MakeWindow()->geometry().topLeft(), QPoint(20, 30));
}

// A file text with one usable edge and the result expected from it. An empty optional marks the
// edge that the file does not give.
struct LoneEdge {
    const char* stored;
    std::optional<int> left;  // the edge stored; the other is the window system's own choice
    std::optional<int> top;
};

class LoneEdgeTest : public MainWindowTest, public ::testing::WithParamInterface<LoneEdge> {};

TEST_P(LoneEdgeTest, TheMissingEdgeIsWhereTheWindowSystemPutsTheWindow)
{
    const LoneEdge& edge = GetParam();
    auto unplaced = MakeHostedWindow();
    Show(*unplaced);
    const QPoint chosen = unplaced->geometry().topLeft();
    SaveAndDestroy(unplaced, IniPath());

    WriteIni(QByteArray("[Main]\n") + edge.stored);
    auto window = MakeHostedWindow();
    // The window system is left to choose until the window is shown.
    EXPECT_FALSE(window->testAttribute(Qt::WA_Moved)) << edge.stored;
    Show(*window);
    const QPoint expected(edge.left.value_or(chosen.x()), edge.top.value_or(chosen.y()));
    EXPECT_EQ(window->geometry().topLeft(), expected) << edge.stored;
    SaveAndDestroy(window, IniPath());
    const IniFile saved(IniPath());
    EXPECT_EQ(saved.readInteger("Main", "Left", -1), expected.x()) << edge.stored;
    EXPECT_EQ(saved.readInteger("Main", "Top", -1), expected.y()) << edge.stored;
}

// The last two cases cover number forms and unusable values: 0x12C is 1 * 256 + 2 * 16 + 12 = 300
// and "+250" is 250, while "x" and an empty value count as a missing edge.
INSTANTIATE_TEST_SUITE_P(Keys, LoneEdgeTest,
                         ::testing::Values(LoneEdge{"Left=300\n", 300, std::nullopt},
                                           LoneEdge{"Top=250\n", std::nullopt, 250},
                                           LoneEdge{"Left=0x12C\nTop=x\n", 300, std::nullopt},
                                           LoneEdge{"Left=\nTop=+250\n", std::nullopt, 250}));

TEST_F(MainWindowTest, AWindowClosedBeforeItWasShownKeepsItsLoneEdge)
{
    WriteIni("[Main]\nTop=250\n");
    auto window = MakeHostedWindow();
    SaveAndDestroy(window, IniPath());
    EXPECT_EQ(IniFile(IniPath()).readInteger("Main", "Top", -1), 250);
}

TEST_F(MainWindowTest, TheWindowComesBackExactlyWhereItWasLeft)
{
    // The offscreen platform draws a frame round the window, as a window manager does.
    auto first = MakeWindow();
    Show(*first);
    first->move(50, 60);
    const QRect client = first->geometry();
    ASSERT_NE(client.topLeft(), first->pos());
    SaveAndDestroy(first, IniPath());
    for (int start = 0; start < 3; ++start) {
        auto again = MakeWindow();
        Show(*again);
        EXPECT_EQ(again->geometry().topLeft(), client.topLeft()) << "start " << start;
    }
}

// A stored text, the state it is read as, and the digit a save puts in its place.
struct SlimValue {
    const char* stored;
    bool slim;
    const char* written;
};

class SlimValueTest : public MainWindowTest, public ::testing::WithParamInterface<SlimValue> {};

TEST_P(SlimValueTest, ReadsAsABooleanAndIsWrittenBackAsOneOrZero)
{
    const SlimValue value = GetParam();
    WriteIni(QByteArray("[Main]\nSlim=") + value.stored + "\n");
    auto window = MakeWindow();
    EXPECT_EQ(window->isSlim(), value.slim) << value.stored;
    EXPECT_EQ(Find<QAction>(window.get(), "slimAction")->isChecked(), value.slim);
    SaveAndDestroy(window, IniPath());
    EXPECT_EQ(IniFile(IniPath()).readInteger("Main", "Slim", -1), QString(value.written).toInt());
    EXPECT_EQ(IniLines().value(1), QString("Slim=") + value.written);
}

// Any number other than zero means on, and "$1" is read as hexadecimal 1. A word such as "yes" is
// not a number and means off.
INSTANTIATE_TEST_SUITE_P(Values, SlimValueTest,
                         ::testing::Values(SlimValue{"yes", false, "0"}, SlimValue{"2", true, "1"},
                                           SlimValue{"-1", true, "1"}, SlimValue{"0", false, "0"},
                                           SlimValue{"$1", true, "1"}));

TEST_F(MainWindowTest, AFailedSaveIsReportedAndTheWindowIsStillDestroyed)
{
    const QString unwritable = dir.filePath(QStringLiteral("missing/velt.ini"));
    auto window = std::make_unique<MainWindow>(ProgramSettings(unwritable).window());
    QPointer<AboutDialog> about = window->aboutDialog();
    SaveAndDestroy(window, unwritable);
    EXPECT_EQ(errors.Messages(), QStringList({"Unable to write to " + unwritable + "."}));
    EXPECT_TRUE(about.isNull());
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(MainWindowTest, AboutShowsTheDialogModallyInEnglish)
{
    auto window = MakeHostedWindow();
    Show(*window);
    AboutDialog* about = window->aboutDialog();
    about->setLanguage(1);
    bool shownModally = false;
    int language = -1;
    QTimer::singleShot(0, about, [&] {
        shownModally = QApplication::activeModalWidget() == about;
        language = about->language();
        about->reject();
    });
    Choose(OpenMenu(Find<QMenuBar>(window.get(), "menuBar"), "&Help"), "&About...");
    EXPECT_TRUE(shownModally);
    EXPECT_EQ(language, 0);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window->isVisible());
}

class FileDropTest : public MainWindowTest {
  protected:
    // Sends a drag entering the window and a drop of `urls`; true when the window took the drag.
    static bool Drop(MainWindow& window, const QList<QUrl>& urls)
    {
        // The events hold only a pointer to this data, so it has to live until both have been
        // sent.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        // A drag that is refused on entering gets no drop, just as in real use, so the handler
        // must not have run by then.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &drop);
        return drop.isAccepted();
    }
};

TEST_F(FileDropTest, DropsAreRefusedUntilAllowed)
{
    auto window = MakeHostedWindow();
    int drops = 0;
    QObject::connect(window.get(), &MainWindow::filesDropped, window.get(), [&] { ++drops; });
    EXPECT_FALSE(Drop(*window, {QUrl::fromLocalFile("/tmp/a.avi")}));
    EXPECT_EQ(drops, 0);

    window->setAllowFileDrop(true);
    EXPECT_TRUE(window->acceptDrops());
    window->setAllowFileDrop(false);
    EXPECT_FALSE(window->acceptDrops());
}

TEST_F(FileDropTest, ADropListsTheFullPathsInOrderThenRunsTheHandler)
{
    auto window = MakeHostedWindow();
    window->setAllowFileDrop(true);
    QStringList seen;
    int runs = 0;
    QObject::connect(window.get(), &MainWindow::filesDropped, window.get(),
                     [&](const QList<QByteArray>& fileNames) {
                         ++runs;
                         seen.clear();
                         for (const QByteArray& name : fileNames) seen << QString::fromUtf8(name);
                     });
    const QString longPath = "/media/video/" + QString(300, 'v') + ".mkv";
    ASSERT_TRUE(Drop(*window, {QUrl::fromLocalFile("/tmp/b.avi"), QUrl("https://example.org/x"),
                               QUrl::fromLocalFile(longPath), QUrl::fromLocalFile("/tmp/a.avi")}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, QStringList({"/tmp/b.avi", longPath, "/tmp/a.avi"}));

    // The next drop replaces the list; one without files still runs the handler.
    seen = {"stale"};
    ASSERT_TRUE(Drop(*window, {QUrl("https://example.org/y")}));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(seen.isEmpty());
}

}  // namespace
