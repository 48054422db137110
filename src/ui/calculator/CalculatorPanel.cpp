// The calculator's form: its panels and controls, where they stand and how they start.
#include "ui/calculator/CalculatorPanel.h"

#include "core/calculator/AudioRules.h"
#include "core/calculator/LimitRules.h"
#include "resources/Pictures.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Look.h"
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
Widget* named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

Label* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = named(new Label(caption, parent), name, caption);
    label->move(left, top);
    return label;
}

// The form's panels are laid out in fixed pixels for Tahoma 8 pt, 11 pixels at 96 dpi, and keep
// it in any host. Set on each panel before anything is put on it, so that every control is
// measured in it from the start, and inherited rather than set control by control: a font set
// on a list makes it build its pop-up at once, which most runs never open.
void useFormFont(Panel* panel)
{
    panel->setFont(formFont());
}

DropDownList* makeList(QWidget* parent, const char* name, const QString& accessibleName,
                       const QStringList& items, const QRect& bounds)
{
    auto* list = named(new DropDownList(parent), name, accessibleName);
    list->setItems(items);
    list->setMaxVisibleItems(99);
    list->setGeometry(bounds);
    // The lists draw their items in black, whatever the window's colours.
    useFieldLook(list);
    return list;
}

Slider* makeSlider(QWidget* parent, const char* name, const QString& accessibleName,
                   int lineSize, int pageSize)
{
    auto* slider = named(new Slider(parent), name, accessibleName);
    slider->setGeometry(30, 20, 193, 25);
    slider->setLineSize(lineSize);
    slider->setPageSize(pageSize);
    return slider;
}

}  // namespace

CalculatorPanel::CalculatorPanel(QString settingsFile) : m_settingsFile(std::move(settingsFile))
{
    setObjectName(QStringLiteral("calculatorPanel"));
    buildMainPanel();
    buildOptionsPanel();
    connectCalculator();
}

CalculatorPanel::~CalculatorPanel()
{
    // The panels may be lent to another window; they are still ours to destroy. The spin edits
    // go first, while the panels that hold their arrows and titles still exist.
    delete m_videoField;
    delete m_fileSizeField;
    delete m_optionsPanel;
    delete m_mainPanel;
}

QColor CalculatorPanel::errorColor()
{
    return accentColor();
}

LockButton* CalculatorPanel::makeLockButton(Panel* section, const char* name, const QString& accessibleName,
                                     Calculator::Section tag)
{
    auto* button = new LockButton(accessibleName, section);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleDescription(tr("Lock or unlock this section"));
    button->setGeometry(8, 20, 22, 22);
    makeBold(button);
    button->setProperty("section", static_cast<int>(tag));
    connectGuarded(button, &QPushButton::clicked, this, [this, tag] { onLockClicked(tag); });
    return button;
}

void CalculatorPanel::buildMainPanel()
{
    m_mainPanel = named(new Panel(this), "pnlMain", tr("Bitrate calculator"));
    useFormFont(m_mainPanel);
    m_mainPanel->setColor(Qt::black);
    auto* layout = new QVBoxLayout(m_mainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_audioSection = named(new Panel(m_mainPanel), "pnBRAudio", tr("Audio bitrate section"));
    m_videoSection = named(new Panel(m_mainPanel), "pnBRVideo", tr("Video bitrate section"));
    m_lengthSection = named(new Panel(m_mainPanel), "pnLength", tr("Length section"));
    m_fileSizeSection = named(new Panel(m_mainPanel), "pnFileSize", tr("File size section"));
    for (Panel* section : {m_audioSection, m_videoSection, m_lengthSection, m_fileSizeSection}) {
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
    m_audioCaption = makeLabel(m_audioSection, "lbBRAudio", QStringLiteral("Audio Bitrate"), 5, 2);
    m_audioStreamsCaption = makeLabel(m_audioSection, "lbAudioStreams", QStringLiteral("Streams"),
                                      37, 13);
    m_audioFormatCaption = makeLabel(m_audioSection, "lblAudioFormat", QStringLiteral("Format"),
                                     136, 13);
    m_audioBitrateCaption = makeLabel(m_audioSection, "lblAudioBitrate", QStringLiteral("Kbps"),
                                      230, 13);

    m_audioStreamsList = makeList(m_audioSection, "cbAudioStreams", tr("Audio streams"),
                              {QStringLiteral("0 <MUTE>"), QStringLiteral("1 stream"),
                               QStringLiteral("2 streams"), QStringLiteral("3 streams"),
                               QStringLiteral("4 streams"), QStringLiteral("5 streams"),
                               QStringLiteral("6 streams"), QStringLiteral("7 streams"),
                               QStringLiteral("8 streams"), QStringLiteral("9 streams")},
                              QRect(37, 26, 81, 21));
    m_audioFormatList = makeList(m_audioSection, "cbAudioFormat", tr("Audio format"),
                             {QStringLiteral("MPEG"), QStringLiteral("PCM")},
                             QRect(136, 26, 81, 21));
    QStringList bitrates;
    for (int kbps : AudioRules::kMpegKbps) bitrates << QString::number(kbps);
    m_audioBitrateList = makeList(m_audioSection, "cbAudioBitrate",
                                  tr("Audio bitrate per stream in kbps"),
                              bitrates, QRect(230, 26, 76, 21));
    // A list is known to a screen reader by its caption ("labelled by"); its name is its item.
    m_audioStreamsCaption->setBuddy(m_audioStreamsList);
    m_audioFormatCaption->setBuddy(m_audioFormatList);
    m_audioBitrateCaption->setBuddy(m_audioBitrateList);
    connectGuarded(m_audioStreamsList, &DropDownList::picked, this,
                   &CalculatorPanel::onAudioStreamsPicked);
    connectGuarded(m_audioFormatList, &DropDownList::picked, this,
                   &CalculatorPanel::onAudioFormatPicked);
    connectGuarded(m_audioBitrateList, &DropDownList::picked, this,
                   &CalculatorPanel::onAudioBitratePicked);

    // The fixed per-stream bitrate of PCM; it lies over the bitrate list (placed with the spin
    // edits), and the format decides which of the two is in front.
    m_pcmBitrateField = named(new QLineEdit(m_audioSection), "meAudioBitratePCM",
                              tr("PCM bitrate per stream in kbps"));
    // Given after construction: a text passed to the constructor is shaped in the application's
    // font before the field takes the panel's, work thrown away at once.
    m_pcmBitrateField->setText(QString::number(AudioRules::kPcmKbps));
    m_pcmBitrateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pcmBitrateField->setReadOnly(true);
    m_pcmBitrateField->setFocusPolicy(Qt::ClickFocus);
    m_pcmBitrateField->setMaxLength(4);
    useFieldLook(m_pcmBitrateField);
    // Until a format is applied the list is the one in view: MPEG is the first choice.
    m_audioBitrateList->raise();
}

void CalculatorPanel::buildVideoSection()
{
    m_videoCaption = makeLabel(m_videoSection, "lbBRVideo", QStringLiteral("Video Bitrate"), 5, 2);
    m_videoLock = makeLockButton(m_videoSection, "btnBitrate", tr("Lock video bitrate"),
                                Calculator::Video);
    m_videoSlider = makeSlider(m_videoSection, "tbVideoBitrate", tr("Video bitrate"), 100, 5000);
    connectGuarded(m_videoSlider, &Slider::moved, this, [this] {
        m_calculator.setPosition(Calculator::Video, m_videoSlider->position());
    });

    m_copyButton = named(new QToolButton(m_videoSection), "btnBitrateCopyResult",
                                 QStringLiteral("Copy to Clipboard"));
    m_copyButton->setGeometry(310, 20, 22, 22);
    m_copyButton->setIcon(PictureIcon(u"calculator/copy"));
    m_copyButton->setToolTip(QStringLiteral("Copy to Clipboard"));
    connectGuarded(m_copyButton, &QToolButton::clicked, this, &CalculatorPanel::onCopyClicked);
}

void CalculatorPanel::buildLengthSection()
{
    m_lengthCaption = makeLabel(m_lengthSection, "lbLength", QStringLiteral("Length"), 5, 2);
    m_secondsText = named(new QLabel(m_lengthSection), "lbSeconds", tr("Length in seconds"));
    m_secondsText->setGeometry(55, 6, 36, 13);
    m_secondsText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_secondsCaption = makeLabel(m_lengthSection, "lbSecondsLabel", QStringLiteral(" seconds."),
                                 91, 6);
    m_framesText = named(new QLabel(m_lengthSection), "lbFrames", tr("Length in frames"));
    m_framesText->setGeometry(141, 6, 36, 13);
    m_framesText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_framesCaption = makeLabel(m_lengthSection, "lbFramesLabel", QStringLiteral("frames."),
                                181, 6);

    m_lengthLock = makeLockButton(m_lengthSection, "btnLength", tr("Lock length"),
                                  Calculator::Length);
    m_lengthSlider = makeSlider(m_lengthSection, "tbLength", tr("Length"), 1, 60);
    connectGuarded(m_lengthSlider, &Slider::moved, this, [this] {
        m_calculator.setPosition(Calculator::Length, m_lengthSlider->position());
    });

    m_lengthTime = named(new TimePicker(m_lengthSection), "dtpLength",
                         tr("Length as hours, minutes, seconds"));
    m_lengthTime->setGeometry(230, 20, 76, 21);
    useFieldLook(m_lengthTime);
    connectGuarded(m_lengthTime, &TimePicker::edited, this, &CalculatorPanel::onLengthTimeEdited);
}

void CalculatorPanel::buildFileSizeSection()
{
    m_fileSizeCaption = makeLabel(m_fileSizeSection, "lbFileSize", QStringLiteral("File Size"),
                                  5, 2);
    m_fileSizeLock = makeLockButton(m_fileSizeSection, "btnFileSize", tr("Lock file size"),
                                 Calculator::FileSize);
    m_fileSizeSlider = makeSlider(m_fileSizeSection, "tbFileSize", tr("File size"), 10, 100);
    connectGuarded(m_fileSizeSlider, &Slider::moved, this, [this] {
        m_calculator.setPosition(Calculator::FileSize, m_fileSizeSlider->position());
    });
}

void CalculatorPanel::buildOptionsPanel()
{
    m_optionsPanel = named(new Panel(this), "pnlOptions", tr("Options"));
    useFormFont(m_optionsPanel);
    m_optionsPanel->setColor(Qt::black);
    m_optionsPanel->hide();

    m_videoMaxCaption = makeLabel(m_optionsPanel, "lbPrefsVBR",
                                  QStringLiteral("Video bitrate limits"), 20, 7);
    m_lengthMaxCaption = makeLabel(m_optionsPanel, "lbPrefsLength",
                                   QStringLiteral("Max length (hours)"),
                              20, 53);
    m_fileSizeMaxCaption = makeLabel(m_optionsPanel, "lbPrefsFileSize",
                                     QStringLiteral("Max File size"),
                                157, 7);
    m_fpsCaption = makeLabel(m_optionsPanel, "lbPrefsFrames", QStringLiteral("Frames per second"),
                              157, 53);

    m_videoMaxList = makeList(m_optionsPanel, "cbPrefsVBR", QStringLiteral("Video bitrate limits"),
                          {QStringLiteral("0.0000 - 9.9999"), QStringLiteral("1.5000 - 9.0000")},
                          QRect(20, 21, 110, 21));
    QStringList hours;
    for (int i = 0; i < LimitRules::kLengthItems; ++i)
        hours << QString::number(LimitRules::lengthMaximumOfItem(i) / 3600);
    m_lengthMaxList = makeList(m_optionsPanel, "cbPrefsLength",
                               QStringLiteral("Max length (hours)"),
                             hours, QRect(20, 67, 110, 21));
    QStringList sizes;
    for (int i = 0; i < LimitRules::kFileSizeItems; ++i)
        sizes << QString::number(LimitRules::fileSizeMaximumOfItem(i));
    m_fileSizeMaxList = makeList(m_optionsPanel, "cbPrefsFileSize", QStringLiteral("Max File size"),
                               sizes, QRect(157, 21, 110, 21));
    QStringList rates;
    for (int fps : LimitRules::kFrameRates) rates << QString::number(fps);
    m_fpsList = makeList(m_optionsPanel, "cbPrefsFPS", QStringLiteral("Frames per second"), rates,
                          QRect(157, 67, 110, 21));
    m_videoMaxCaption->setBuddy(m_videoMaxList);
    m_lengthMaxCaption->setBuddy(m_lengthMaxList);
    m_fileSizeMaxCaption->setBuddy(m_fileSizeMaxList);
    m_fpsCaption->setBuddy(m_fpsList);
    showLimits();
    connectGuarded(m_videoMaxList, &DropDownList::picked, this, &CalculatorPanel::onVideoMaxPicked);
    connectGuarded(m_lengthMaxList, &DropDownList::picked, this,
                   &CalculatorPanel::onLengthMaxPicked);
    connectGuarded(m_fileSizeMaxList, &DropDownList::picked, this,
                   &CalculatorPanel::onFileSizeMaxPicked);
    connectGuarded(m_fpsList, &DropDownList::picked, this, &CalculatorPanel::onFpsPicked);

    m_okButton = named(new QPushButton(QStringLiteral("OK"), m_optionsPanel), "btnOK",
                  tr("Close the options"));
    m_okButton->setGeometry(257, 168, 75, 25);
    connectGuarded(m_okButton, &QPushButton::clicked, this, &CalculatorPanel::onOkClicked);

    // Tab order: OK, then the video range, the length, the frame rate and the file size.
    QWidget::setTabOrder(m_okButton, m_videoMaxList);
    QWidget::setTabOrder(m_videoMaxList, m_lengthMaxList);
    QWidget::setTabOrder(m_lengthMaxList, m_fpsList);
    QWidget::setTabOrder(m_fpsList, m_fileSizeMaxList);
}
