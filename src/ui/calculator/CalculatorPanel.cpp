// The calculator's form: its panels and controls, where they stand and how they start.
#include "ui/calculator/CalculatorPanel.h"

#include "core/calculator/AudioRules.h"
#include "core/calculator/LimitRules.h"
#include "resources/Pictures.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSectionHeight = 50;

template <class Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

Label* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = Named(new Label(caption, parent), name, caption);
    label->move(left, top);
    return label;
}

void MakeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// The form's panels are laid out in fixed pixels for Tahoma 8 pt, 11 pixels at 96 dpi, and keep
// it in any host. Set on each panel before anything is put on it, so that every control is
// measured in it from the start, and inherited rather than set control by control: a font set
// on a list makes it build its pop-up at once, which most runs never open.
void UseFormFont(Panel* panel)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    panel->setFont(font);
}

DropDownList* MakeList(QWidget* parent, const char* name, const QString& accessibleName,
                       const QStringList& items, const QRect& bounds)
{
    auto* list = Named(new DropDownList(parent), name, accessibleName);
    list->setItems(items);
    list->setMaxVisibleItems(99);
    list->setGeometry(bounds);
    // The lists draw their items in black, whatever the window's colours.
    UseFieldLook(list);
    return list;
}

Slider* MakeSlider(QWidget* parent, const char* name, const QString& accessibleName,
                   int lineSize, int pageSize)
{
    auto* slider = Named(new Slider(parent), name, accessibleName);
    slider->setGeometry(30, 20, 193, 25);
    slider->setLineSize(lineSize);
    slider->setPageSize(pageSize);
    return slider;
}

}  // namespace

CalculatorPanel::CalculatorPanel(QString settingsFileName) : m_settingsFileName(std::move(settingsFileName))
{
    setObjectName(QStringLiteral("frmVelt"));
    buildMainPanel();
    buildOptionsPanel();
    connectCalculator();
}

CalculatorPanel::~CalculatorPanel()
{
    // The panels may be lent to another window; they are still ours to destroy. The spin edits
    // go first, while the panels that hold their arrows and titles still exist.
    delete nseVideoBitrate;
    delete nseFileSize;
    delete pnlOptions;
    delete pnlMain;
}

QColor CalculatorPanel::errorColor()
{
    return QColor(191, 189, 15);
}

LockButton* CalculatorPanel::makeLockButton(Panel* section, const char* name, const QString& accessibleName,
                                     Calculator::Section tag)
{
    auto* button = new LockButton(accessibleName, section);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleDescription(tr("Lock or unlock this section"));
    button->setGeometry(8, 20, 22, 22);
    MakeBold(button);
    button->setProperty("Tag", static_cast<int>(tag));
    connect(button, &QPushButton::clicked, this,
            [this, tag] { RunGuarded([&] { onLockClicked(tag); }); });
    return button;
}

void CalculatorPanel::buildMainPanel()
{
    pnlMain = Named(new Panel(this), "pnlMain", tr("Bitrate calculator"));
    UseFormFont(pnlMain);
    pnlMain->setColor(Qt::black);
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnBRAudio = Named(new Panel(pnlMain), "pnBRAudio", tr("Audio bitrate section"));
    pnBRVideo = Named(new Panel(pnlMain), "pnBRVideo", tr("Video bitrate section"));
    pnLength = Named(new Panel(pnlMain), "pnLength", tr("Length section"));
    pnFileSize = Named(new Panel(pnlMain), "pnFileSize", tr("File size section"));
    for (Panel* section : {pnBRAudio, pnBRVideo, pnLength, pnFileSize}) {
        section->setFixedHeight(kSectionHeight);
        layout->addWidget(section);
    }
    layout->addStretch(1);

    buildAudioSection();
    buildVideoSection();
    buildLengthSection();
    buildFileSizeSection();
}

void CalculatorPanel::buildAudioSection()
{
    lbBRAudio = MakeLabel(pnBRAudio, "lbBRAudio", QStringLiteral("Audio Bitrate"), 5, 2);
    lbAudioStreams = MakeLabel(pnBRAudio, "lbAudioStreams", QStringLiteral("Streams"), 37, 13);
    lblAudioFormat = MakeLabel(pnBRAudio, "lblAudioFormat", QStringLiteral("Format"), 136, 13);
    lblAudioBitrate = MakeLabel(pnBRAudio, "lblAudioBitrate", QStringLiteral("Kbps"), 230, 13);

    cbAudioStreams = MakeList(pnBRAudio, "cbAudioStreams", tr("Audio streams"),
                              {QStringLiteral("0 <MUTE>"), QStringLiteral("1 stream"),
                               QStringLiteral("2 streams"), QStringLiteral("3 streams"),
                               QStringLiteral("4 streams"), QStringLiteral("5 streams"),
                               QStringLiteral("6 streams"), QStringLiteral("7 streams"),
                               QStringLiteral("8 streams"), QStringLiteral("9 streams")},
                              QRect(37, 26, 81, 21));
    cbAudioFormat = MakeList(pnBRAudio, "cbAudioFormat", tr("Audio format"),
                             {QStringLiteral("MPEG"), QStringLiteral("PCM")},
                             QRect(136, 26, 81, 21));
    QStringList bitrates;
    for (int kbps : AudioRules::kMpegKbps) bitrates << QString::number(kbps);
    cbAudioBitrate = MakeList(pnBRAudio, "cbAudioBitrate", tr("Audio bitrate per stream in kbps"),
                              bitrates, QRect(230, 26, 76, 21));
    // A list is known to a screen reader by its caption ("labelled by"); its name is its item.
    lbAudioStreams->setBuddy(cbAudioStreams);
    lblAudioFormat->setBuddy(cbAudioFormat);
    lblAudioBitrate->setBuddy(cbAudioBitrate);
    cbAudioStreams->onChanged = [this] { onAudioStreamsPicked(); };
    cbAudioFormat->onChanged = [this] { onAudioFormatPicked(); };
    cbAudioBitrate->onChanged = [this] { onAudioBitratePicked(); };

    // The fixed per-stream bitrate of PCM; it lies over the bitrate list (placed with the spin
    // edits), and the format decides which of the two is in front.
    meAudioBitratePCM = Named(new QLineEdit(pnBRAudio), "meAudioBitratePCM",
                              tr("PCM bitrate per stream in kbps"));
    // Given after construction: a text passed to the constructor is shaped in the application's
    // font before the field takes the panel's, work thrown away at once.
    meAudioBitratePCM->setText(QString::number(AudioRules::kPcmKbps));
    meAudioBitratePCM->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    meAudioBitratePCM->setReadOnly(true);
    meAudioBitratePCM->setFocusPolicy(Qt::ClickFocus);
    meAudioBitratePCM->setMaxLength(4);
    UseFieldLook(meAudioBitratePCM);
    // Until a format is applied the list is the one in view: MPEG is the first choice.
    cbAudioBitrate->raise();
}

void CalculatorPanel::buildVideoSection()
{
    lbBRVideo = MakeLabel(pnBRVideo, "lbBRVideo", QStringLiteral("Video Bitrate"), 5, 2);
    btnBitrate = makeLockButton(pnBRVideo, "btnBitrate", tr("Lock video bitrate"),
                                Calculator::Video);
    tbVideoBitrate = MakeSlider(pnBRVideo, "tbVideoBitrate", tr("Video bitrate"), 100, 5000);
    tbVideoBitrate->onChanged = [this] {
        m_calculator.setPosition(Calculator::Video, tbVideoBitrate->position());
    };

    btnBitrateCopyResult = Named(new QToolButton(pnBRVideo), "btnBitrateCopyResult",
                                 QStringLiteral("Copy to Clipboard"));
    btnBitrateCopyResult->setGeometry(310, 20, 22, 22);
    btnBitrateCopyResult->setIcon(PictureIcon(u"calculator/copy"));
    btnBitrateCopyResult->setToolTip(QStringLiteral("Copy to Clipboard"));
    connect(btnBitrateCopyResult, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { onCopyClicked(); }); });
}

void CalculatorPanel::buildLengthSection()
{
    lbLength = MakeLabel(pnLength, "lbLength", QStringLiteral("Length"), 5, 2);
    lbSeconds = Named(new QLabel(pnLength), "lbSeconds", tr("Length in seconds"));
    lbSeconds->setGeometry(55, 6, 36, 13);
    lbSeconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbSecondsLabel = MakeLabel(pnLength, "lbSecondsLabel", QStringLiteral(" seconds."), 91, 6);
    lbFrames = Named(new QLabel(pnLength), "lbFrames", tr("Length in frames"));
    lbFrames->setGeometry(141, 6, 36, 13);
    lbFrames->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbFramesLabel = MakeLabel(pnLength, "lbFramesLabel", QStringLiteral("frames."), 181, 6);

    btnLength = makeLockButton(pnLength, "btnLength", tr("Lock length"), Calculator::Length);
    tbLength = MakeSlider(pnLength, "tbLength", tr("Length"), 1, 60);
    tbLength->onChanged = [this] {
        m_calculator.setPosition(Calculator::Length, tbLength->position());
    };

    dtpLength = Named(new TimePicker(pnLength), "dtpLength", tr("Length as hours, minutes, seconds"));
    dtpLength->setGeometry(230, 20, 76, 21);
    UseFieldLook(dtpLength);
    dtpLength->onChanged = [this] { onLengthTimeEdited(); };
}

void CalculatorPanel::buildFileSizeSection()
{
    lbFileSize = MakeLabel(pnFileSize, "lbFileSize", QStringLiteral("File Size"), 5, 2);
    btnFileSize = makeLockButton(pnFileSize, "btnFileSize", tr("Lock file size"),
                                 Calculator::FileSize);
    tbFileSize = MakeSlider(pnFileSize, "tbFileSize", tr("File size"), 10, 100);
    tbFileSize->onChanged = [this] {
        m_calculator.setPosition(Calculator::FileSize, tbFileSize->position());
    };
}

void CalculatorPanel::buildOptionsPanel()
{
    pnlOptions = Named(new Panel(this), "pnlOptions", tr("Options"));
    UseFormFont(pnlOptions);
    pnlOptions->setColor(Qt::black);
    pnlOptions->hide();

    lbPrefsVBR = MakeLabel(pnlOptions, "lbPrefsVBR", QStringLiteral("Video bitrate limits"), 20, 7);
    lbPrefsLength = MakeLabel(pnlOptions, "lbPrefsLength", QStringLiteral("Max length (hours)"),
                              20, 53);
    lbPrefsFileSize = MakeLabel(pnlOptions, "lbPrefsFileSize", QStringLiteral("Max File size"),
                                157, 7);
    lbPrefsFrames = MakeLabel(pnlOptions, "lbPrefsFrames", QStringLiteral("Frames per second"),
                              157, 53);

    cbPrefsVBR = MakeList(pnlOptions, "cbPrefsVBR", QStringLiteral("Video bitrate limits"),
                          {QStringLiteral("0.0000 - 9.9999"), QStringLiteral("1.5000 - 9.0000")},
                          QRect(20, 21, 110, 21));
    QStringList hours;
    for (int i = 0; i < LimitRules::kLengthItems; ++i)
        hours << QString::number(LimitRules::lengthMaximumOfItem(i) / 3600);
    cbPrefsLength = MakeList(pnlOptions, "cbPrefsLength", QStringLiteral("Max length (hours)"),
                             hours, QRect(20, 67, 110, 21));
    QStringList sizes;
    for (int i = 0; i < LimitRules::kFileSizeItems; ++i)
        sizes << QString::number(LimitRules::fileSizeMaximumOfItem(i));
    cbPrefsFileSize = MakeList(pnlOptions, "cbPrefsFileSize", QStringLiteral("Max File size"),
                               sizes, QRect(157, 21, 110, 21));
    QStringList rates;
    for (int fps : LimitRules::kFrameRates) rates << QString::number(fps);
    cbPrefsFPS = MakeList(pnlOptions, "cbPrefsFPS", QStringLiteral("Frames per second"), rates,
                          QRect(157, 67, 110, 21));
    lbPrefsVBR->setBuddy(cbPrefsVBR);
    lbPrefsLength->setBuddy(cbPrefsLength);
    lbPrefsFileSize->setBuddy(cbPrefsFileSize);
    lbPrefsFrames->setBuddy(cbPrefsFPS);
    showLimits();
    cbPrefsVBR->onChanged = [this] { onVideoMaxPicked(); };
    cbPrefsLength->onChanged = [this] { onLengthMaxPicked(); };
    cbPrefsFileSize->onChanged = [this] { onFileSizeMaxPicked(); };
    cbPrefsFPS->onChanged = [this] { onFpsPicked(); };

    btnOK = Named(new QPushButton(QStringLiteral("OK"), pnlOptions), "btnOK",
                  tr("Close the options"));
    btnOK->setGeometry(257, 168, 75, 25);
    connect(btnOK, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { onOkClicked(); }); });

    // Tab order: OK, then the video range, the length, the frame rate and the file size.
    QWidget::setTabOrder(btnOK, cbPrefsVBR);
    QWidget::setTabOrder(cbPrefsVBR, cbPrefsLength);
    QWidget::setTabOrder(cbPrefsLength, cbPrefsFPS);
    QWidget::setTabOrder(cbPrefsFPS, cbPrefsFileSize);
}
