#include "ui/mainwindow/MainWindow.h"

#include "core/videofile/listing/FileNameBytes.h"
#include "ui/about/AboutDialog.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Look.h"
#include "ui/mainwindow/CloseImage.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"
#include "ui/mainwindow/WindowCommands.h"
#include "ui/mainwindow/WindowDrag.h"
#include "ui/mainwindow/WindowMetrics.h"
#include "ui/mainwindow/WindowPosition.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

using WindowMetrics::kMenuBarHeight;
using WindowMetrics::kStatusBarHeight;
using WindowMetrics::kTitleHeight;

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

// The path of a file URL as the file system spells it. The percent-encoded bytes of a name that
// is not UTF-8 (which only a Unix file system has) would not survive a decoding into text, so
// they are kept as they are; every other name is the URL's local file, which on Windows is
// "C:/…" where the URL's path is "/C:/…".
QByteArray localFileBytes(const QUrl& url)
{
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Only the conversion to text decodes, and so sets hasError().
    const QString decoded = utf8.decode(bytes);  // clazy:exclude=unused-non-trivial-variable
    if (url.host().isEmpty() && utf8.hasError()) return bytes;
    return fileNameBytes(url.toLocalFile());
}

}  // namespace

MainWindow::MainWindow(const WindowSettings& stored) : QMainWindow(nullptr, kWindowFlags)
{
    setObjectName(QStringLiteral("mainWindow"));
    setFont(formFont());
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setFixedSize(kInitialSize);
    m_drag = new WindowDrag(this);

    m_commands = new WindowCommands(this);
    // A press on the menu bar beside the menus moves the window.
    m_menuBar = m_commands->menuBar();
    m_menuBar->installEventFilter(this);
    createClientArea();
    finishCreation(stored);
}

MainWindow::~MainWindow() = default;

void MainWindow::createClientArea()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    m_titlePanel = new QWidget(body);
    m_titlePanel->setObjectName(QStringLiteral("titlePanel"));
    m_titlePanel->setAccessibleName(QStringLiteral("Title"));
    m_titlePanel->setFixedHeight(kTitleHeight);
    auto* titleLayout = new QVBoxLayout(m_titlePanel);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleStrip = new TitleStrip(m_titlePanel);
    m_titleStrip->setObjectName(QStringLiteral("titleStrip"));
    titleLayout->addWidget(m_titleStrip);

    m_closeImage = new CloseImage(m_titleStrip);
    m_closeImage->setObjectName(QStringLiteral("closeImage"));
    m_closeImage->hide();
    connectGuarded(m_closeImage, &CloseImage::clicked, this, &MainWindow::onCloseImageClicked);

    m_clientArea = new QWidget(body);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->setAccessibleName(QStringLiteral("Client area"));
    auto* clientLayout = new QGridLayout(m_clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);

    bodyLayout->addWidget(m_titlePanel);
    bodyLayout->addWidget(m_clientArea, 1);
    setCentralWidget(body);

    m_statusLine = new StatusBar(this);
    m_statusLine->setObjectName(QStringLiteral("statusBar"));
    m_statusLine->setAccessibleName(QStringLiteral("Status bar"));
    m_statusLine->setFixedHeight(kStatusBarHeight);
    useSystemText(m_statusLine);
    setStatusBar(m_statusLine);
}

void MainWindow::finishCreation(const WindowSettings& stored)
{
    setAllowFileDrop(false);
    // The native window exists from here on: slim and stay-on-top change its flags in place.
    create();

    // The tool's panels and controls take this colour unless they set their own.
    QPalette accentText = palette();
    accentText.setColor(QPalette::WindowText, accentColor());
    setPalette(accentText);

    setSlim(stored.slim);
    setStayOnTop(stored.stayOnTop);
    m_position = new WindowPosition(this, stored.left, stored.top);
}

WindowSettings MainWindow::settingsToKeep() const
{
    const QPoint position = m_position->position();
    return {m_slim, m_stayOnTop, position.x(), position.y()};
}

QAction* MainWindow::optionsAction() const
{
    return m_commands->optionsAction();
}

void MainWindow::setSlim(bool slim)
{
    m_slim = slim;
    m_commands->slimAction()->setChecked(slim);
    setTopLevelFlag(Qt::FramelessWindowHint, slim);
    m_menuBar->setVisible(!slim);
    m_closeImage->setVisible(slim);
    m_statusLine->setVisible(!slim);
    showReportInTitle();
    applyHeight();
}

// The title strip and the tool's panels keep their height in both modes.
void MainWindow::applyHeight()
{
    const int normal = m_windowHeight - kFrameAllowance;
    const int height = m_slim ? normal - kMenuBarHeight - kStatusBarHeight : normal;
    if (height > 0) setFixedHeight(height);
}

void MainWindow::showReport(const QString& text, const QString& detail)
{
    m_report = text;
    m_reportDetail = detail;
    m_statusLine->setSimpleText(text);
    m_statusLine->setToolTip(detail);
    showReportInTitle();
}

void MainWindow::endReport(const QString& statusText)
{
    m_report.clear();
    m_reportDetail.clear();
    m_statusLine->setSimpleText(statusText);
    m_statusLine->setToolTip({});
    showReportInTitle();
}

void MainWindow::showReportInTitle()
{
    if (m_slim)
        m_titleStrip->setNote(m_report, m_reportDetail);
    else
        m_titleStrip->setNote({}, {});
}

void MainWindow::setStayOnTop(bool stayOnTop)
{
    // Where the command is greyed the stored choice is kept, unshown, for the next X session.
    m_stayOnTop = stayOnTop;
    QAction* command = m_commands->stayOnTopAction();
    command->setChecked(stayOnTop && command->isEnabled());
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
    applyHeight();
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

void MainWindow::onCloseImageClicked()
{
    close();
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

AboutDialog* MainWindow::aboutDialog()
{
    if (!m_aboutDialog) {
        m_aboutDialog = new AboutDialog(this);
        if (m_fillAbout) m_fillAbout(*m_aboutDialog);
    }
    return m_aboutDialog;
}

void MainWindow::setAboutFilling(std::function<void(AboutDialog&)> fill)
{
    m_fillAbout = std::move(fill);
    if (m_aboutDialog && m_fillAbout) m_fillAbout(*m_aboutDialog);
}

void MainWindow::showAbout()
{
    AboutDialog* about = aboutDialog();
    about->setLanguage(AboutDialog::English);
    about->exec();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    m_commands->popUp(event->globalPos());
    event->accept();
}
