#include "ui/about/AboutDialog.h"

#include "core/version/FileVersionInfo.h"
#include "resources/Pictures.h"
#include "ui/about/FileDateText.h"
#include "ui/about/LinkLabel.h"
#include "ui/about/MakerData.h"
#include "ui/about/StringListArray.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Look.h"

#include <QApplication>
#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// The window's client area, and the border that surrounds it.
constexpr int BorderWidth = 5;
constexpr int ClientWidth = 440;
constexpr int ClientHeight = 324;
constexpr int CopyrightHeight = 25;
constexpr int PanelHeight = ClientHeight - CopyrightHeight;

// Whether a text is drawn bold, or turns bold at times (a link under the pointer).
enum class Weight { Regular, Bold, TurnsBold };

// Sizes are in pixels (8 pt is 11 px, 10 pt 13 px, 18 pt 24 px) so the text matches the fixed
// pixel layout on any screen resolution.
// `pixelRatio` is the device pixels a logical one takes on the dialog's screen.
QFont sansSerifFont(int pixelSize, Weight weight = Weight::Regular, qreal pixelRatio = 1)
{
    QFont font;
    // Where the classic bitmap face is missing, a face of similar width keeps the texts inside
    // their boxes; fontconfig's own choice for it is much wider. The classic face has no bold
    // of its own (its only style passes for one, drawn exactly as the regular), so texts that
    // are or turn bold take Tahoma first. Nor has it more than its three bitmap sizes: on a
    // scaled screen its glyphs would be drawn at their unscaled size, spaced out to the scaled
    // layout, so there Tahoma, an outline face of nearly its widths, draws every text.
    QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                         QStringLiteral("Arial")};
    if (weight != Weight::Regular || pixelRatio > 1) families.swapItemsAt(0, 1);
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(weight == Weight::Bold);
    return font;
}

QFont comicFont(int pixelSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setColors(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
}

// A named control: tests and assistive technology find it by its name.
template <class Widget>
Widget* named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A label that shows a text: a screen reader reads that text as its name, and what the text is
// about as its description.
QLabel* described(QLabel* label, const char* name, const QString& description)
{
    label->setObjectName(QLatin1String(name));
    label->setAccessibleDescription(description);
    return label;
}

QLabel* makeAccentLabel(QWidget* parent, const char* name, const QString& description)
{
    auto* label = described(new QLabel(parent), name, description);
    label->setTextFormat(Qt::PlainText);
    setColors(label, accentColor(), Qt::black);
    return label;
}

LinkLabel* makeLink(QWidget* parent, const char* name, const QString& accessibleName, int top)
{
    auto* link = named(new LinkLabel(parent), name, accessibleName);
    link->setGeometry(0, top, 200, 18);
    link->setAlignment(Qt::AlignCenter);
    link->setFont(sansSerifFont(13, Weight::TurnsBold));
    setColors(link, accentColor(), Qt::black);
    return link;
}

// A tab page holding one group box that fills it, 2 pixels in from the page's edges and 5 more
// at the sides.
QGroupBox* addPage(QTabWidget* pages, QWidget*& page, const char* pageName, const char* boxName,
                   const QString& accessibleName)
{
    page = named(new QWidget, pageName, accessibleName);
    // Added while still empty: the first page added is shown at once, and a page with its
    // word-wrapped text in it would be laid out then, long before the dialog is ever opened.
    pages->addTab(page, QString());
    auto* box = named(new QGroupBox(page), boxName, accessibleName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2 + 5, 2, 2 + 5, 2);
    layout->addWidget(box);
    return box;
}

// A word-wrapped label filling its group box.
QLabel* addFillingLabel(QGroupBox* box, const char* name, const QString& description)
{
    auto* label = described(new QLabel(box), name, description);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(label);
    return label;
}

QLabel* addVersionLabel(QVBoxLayout* layout, const char* name, const QString& description,
                        int height, const QFont& font)
{
    auto* label = described(new QLabel, name, description);
    label->setTextFormat(Qt::PlainText);
    label->setFixedHeight(height);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

// Opens an address with the desktop's default handler; an empty address opens nothing.
// A link under the mouse is bold.
void showBold(QWidget* link, bool bold)
{
    QFont font = link->font();
    font.setBold(bold);
    link->setFont(font);
}

bool openAddress(const QString& address)
{
    if (address.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setAccessibleName(tr("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth + 2 * BorderWidth, ClientHeight + 2 * BorderWidth);
    // The dialog's own font comes with its pictures, when it is first shown (see there).
    setAutoFillBackground(true);
    setColors(this, Qt::black, Qt::black);

    createControls();
    m_credits->clear();
    buildTextTable();
    // The dialog never shows placeholder captions, whether or not the host picks a language.
    setLanguage(English);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::createControls()
{
    m_copyright = makeAccentLabel(this, "copyright", tr("Copyright"));
    m_copyright->setGeometry(BorderWidth, BorderWidth + PanelHeight, ClientWidth, CopyrightHeight);
    m_copyright->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_copyright->setFont(comicFont(11, false, true));
    m_copyright->setAutoFillBackground(true);

    m_makerPanel = named(new QWidget(this), "makerPanel", tr("Product"));
    m_makerPanel->setGeometry(BorderWidth, BorderWidth, 200, PanelHeight);
    m_makerPanel->setAutoFillBackground(true);
    setColors(m_makerPanel, accentColor(), Qt::black);

    m_projectName = makeAccentLabel(m_makerPanel, "projectName", tr("Product name"));
    m_projectName->setGeometry(0, 0, 200, 33);
    m_projectName->setAlignment(Qt::AlignCenter);
    m_projectName->setFont(comicFont(24, true, false));

    m_logo = named(new QLabel(m_makerPanel), "logo", tr("Logo"));
    m_logo->setGeometry(0, 33, 200, 232);
    m_logo->setAlignment(Qt::AlignCenter);

    m_mailToLink = makeLink(m_makerPanel, "mailToLink", tr("Write to the maker"), 33 + 232);
    m_homePageLink = makeLink(m_makerPanel, "homePageLink", tr("Home page"), 33 + 232 + 18);
    m_mailToLink->setText(QString::fromUtf8(MakerData::ContactMail));
    for (LinkLabel* link : {m_mailToLink, m_homePageLink}) {
        connectGuarded(link, &LinkLabel::mouseEntered, link, [link] { showBold(link, true); });
        connectGuarded(link, &LinkLabel::mouseLeft, link, [link] { showBold(link, false); });
    }
    connectGuarded(m_mailToLink, &LinkLabel::clicked, this, &AboutDialog::onMailToClicked);
    connectGuarded(m_homePageLink, &LinkLabel::clicked, this, &AboutDialog::onHomePageClicked);

    m_textFrame = named(new QFrame(this), "textFrame", tr("Information"));
    m_textFrame->setGeometry(BorderWidth + ClientWidth - 233, BorderWidth, 233, PanelHeight);
    m_textFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_textFrame->setLineWidth(1);
    m_textFrame->setAutoFillBackground(true);
    setColors(m_textFrame, QApplication::palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Button));

    m_pages = named(new QTabWidget(m_textFrame), "pages", tr("About pages"));
    m_pages->setGeometry(1, 1, 233 - 2, 232);

    m_paymentBox = addPage(m_pages, m_paymentPage, "paymentPage", "paymentBox", tr("Payment"));
    m_paymentText = addFillingLabel(m_paymentBox, "paymentText", tr("Payment notice"));

    m_versionBox =
        addPage(m_pages, m_versionPage, "versionPage", "versionBox", tr("File information"));
    auto* versionLayout = new QVBoxLayout(m_versionBox);
    versionLayout->setContentsMargins(6, 4, 6, 4);
    versionLayout->setSpacing(0);
    m_executableName = addVersionLabel(versionLayout, "executableName", tr("Program file"), 16,
                                       sansSerifFont(13, Weight::Bold));
    m_executableVersion = addVersionLabel(versionLayout, "executableVersion", tr("File version"),
                                          17, sansSerifFont(11));
    m_executableDate =
        addVersionLabel(versionLayout, "executableDate", tr("File date"), 17, sansSerifFont(11));
    versionLayout->addStretch();

    m_creditsBox = addPage(m_pages, m_creditsPage, "creditsPage", "creditsBox", tr("Credits"));
    m_creditsText = addFillingLabel(m_creditsBox, "creditsText", tr("Credits"));

    m_credits = named(new QListWidget(this), "credits", tr("Credited names"));
    m_credits->hide();

    m_payButton = named(new QPushButton(m_textFrame), "payButton", tr("Pay"));
    m_payButton->setGeometry(15, 237, 81, 56);
    m_payButton->setIconSize(QSize(73, 44));
    m_payButton->setToolTip(tr("Pay for Vantor Velt"));
    // Enter presses the focused button, as on any dialog: Pay when it has the focus; OK, the
    // default button, whenever no other button has it.
    m_payButton->setAutoDefault(true);
    connectGuarded(m_payButton, &QPushButton::clicked, this, &AboutDialog::onPayClicked);

    m_closeButton =
        named(new QPushButton(QStringLiteral("OK"), m_textFrame), "closeButton", tr("OK"));
    m_closeButton->setGeometry(136, 237, 81, 56);
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::setHomePageText(const QString& value)
{
    m_homePageText = value;
    m_homePageLink->setText(value);
}

void AboutDialog::setCredits(const QStringList& names)
{
    m_credits->clear();
    m_credits->addItems(names);
    m_credits->setCurrentRow(-1);
}

void AboutDialog::showVersionInfo(const QString& fileName)
{
    m_versionShown = true;
    QString exe = QFileInfo(fileName).fileName();
    FileVersionInfo info;
    version::readFileVersionInfo(fileName, info);
    m_projectName->setText(info.ProductName);
    if (info.IsPreRelease) exe += QStringLiteral(" (Pre-ßeta)");
    m_executableName->setText(exe);
    m_copyright->setText(info.LegalCopyRight);
    m_executableVersion->setText(QStringLiteral("  ") + info.FileVersion);
    m_executableDate->setText(QStringLiteral("  ") +
                              fileDateText(QFileInfo(fileName).lastModified(), QLocale::system()));
}

// The pictures and the version page cost more than the rest of the dialog together (parsing and
// drawing SVG, reading the executable and the MIME database), and most runs never show the
// dialog: they are made as it is first shown, before anything of it is painted. So is its font,
// which no other window uses: the tab bar and the group boxes measure their captions as they get
// them, and would load the font at every start. Given now, it makes them measure again before
// they are laid out and painted.
void AboutDialog::completeOnFirstShow()
{
    if (m_completed) return;
    m_completed = true;
    useFacesForScreen();
    m_logo->setPixmap(PictureIcon(u"about/Logo").pixmap(QSize(200, 232), devicePixelRatioF()));
    m_payButton->setIcon(PictureIcon(u"about/Pay"));
    if (!m_versionShown) showVersionInfo(QCoreApplication::applicationFilePath());
}

void AboutDialog::useFacesForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (m_facesRatio == ratio) return;
    m_facesRatio = ratio;
    setFont(sansSerifFont(11, Weight::Regular, ratio));
    for (QLabel* label : {m_executableVersion, m_executableDate})
        label->setFont(sansSerifFont(11, Weight::Regular, ratio));
}

void AboutDialog::showEvent(QShowEvent* event)
{
    completeOnFirstShow();
    // Shown again, maybe on another screen.
    useFacesForScreen();
    QDialog::showEvent(event);
    // Coming back from being minimised is no new showing.
    if (!event->spontaneous()) runGuarded([this] { prepareShow(); });
}

void AboutDialog::prepareShow()
{
    QStringList names;
    for (int row = 0; row < m_credits->count(); ++row) names << m_credits->item(row)->text();
    // Alphabetically as the user's language sorts: case does not count, letters with accents
    // stand where that language puts them.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), collator);
    QString credits;
    for (const QString& name : names) credits += name + QLatin1Char('\n');
    m_creditsText->setText(credits);
    m_pages->setCurrentWidget(m_paymentPage);
    m_closeButton->setFocus();
}

void AboutDialog::onHomePageClicked()
{
    // Nothing to report when no browser takes the address: the link simply does nothing.
    openAddress(m_homePageUrl);
}

void AboutDialog::onMailToClicked()
{
    if (!openAddress(m_mailTo))
        throw std::runtime_error(QStringLiteral("No mail program could be opened for \"%1\"")
                                     .arg(m_mailTo)
                                     .toStdString());
}

void AboutDialog::onPayClicked()
{
    openAddress(m_paymentUrl);
}
