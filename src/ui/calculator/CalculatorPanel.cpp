// The calculator's form: its parts, where they stand, and how the calculator's changes reach them.
#include "ui/calculator/CalculatorPanel.h"

#include "resources/Pictures.h"
#include "ui/calculator/AudioSection.h"
#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/calculator/LockButton.h"
#include "ui/calculator/OptionsPanel.h"
#include "ui/calculator/SliderSection.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSectionHeight = 50;

constexpr Calculator::Section kSliderSections[] = {Calculator::Video, Calculator::Length,
                                                   Calculator::FileSize};

QLabel* makeCount(QWidget* parent, const QString& name, const QString& accessibleName, int left)
{
    auto* count = named(new QLabel(parent), name, accessibleName);
    count->setGeometry(left, 6, 36, 13);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return count;
}

}  // namespace

CalculatorPanel::CalculatorPanel()
{
    setObjectName(QStringLiteral("calculatorPanel"));
    buildMainPanel();
    m_optionsPanel = new OptionsPanel(m_calculator, this);
    connectSliderSections();
    connectCalculator();
}

CalculatorPanel::~CalculatorPanel()
{
    // The panels may be lent to another window; they are still ours to destroy. The number
    // fields go first, while the sections that hold their arrows and titles still exist.
    delete m_videoField;
    delete m_fileSizeField;
    delete m_optionsPanel;
    delete m_mainPanel;
}

Panel* CalculatorPanel::optionsPanel() const
{
    return m_optionsPanel;
}

Panel* CalculatorPanel::lengthSection() const
{
    return m_lengthSection;
}

void CalculatorPanel::showOptions()
{
    m_optionsPanel->open();
}

void CalculatorPanel::buildMainPanel()
{
    m_mainPanel = named(new Panel(this), QStringLiteral("mainPanel"), tr("Bitrate calculator"));
    useFormFont(m_mainPanel);
    m_mainPanel->setColor(Qt::black);
    auto* layout = new QVBoxLayout(m_mainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_audioSection = new AudioSection(m_calculator, m_mainPanel);
    buildVideoSection();
    buildLengthSection();
    buildFileSizeSection();
    for (Panel* section : std::initializer_list<Panel*>{m_audioSection, m_videoSection,
                                                        m_lengthSection, m_fileSizeSection}) {
        section->setFixedHeight(kSectionHeight);
        layout->addWidget(section);
    }
    layout->addStretch(1);
}

void CalculatorPanel::buildVideoSection()
{
    m_videoSection = new SliderSection({"videoBitrate", QStringLiteral("Video Bitrate"),
                                        tr("Video bitrate section"), tr("Lock video bitrate"),
                                        tr("Video bitrate")},
                                       100, 5000, m_mainPanel);

    m_copyButton = named(new QToolButton(m_videoSection), QStringLiteral("copyButton"),
                         QStringLiteral("Copy to Clipboard"));
    m_copyButton->setGeometry(310, 20, 22, 22);
    m_copyButton->setIcon(PictureIcon(u"calculator/copy"));
    m_copyButton->setToolTip(QStringLiteral("Copy to Clipboard"));
    connectGuarded(m_copyButton, &QToolButton::clicked, this, &CalculatorPanel::onCopyClicked);
}

void CalculatorPanel::buildLengthSection()
{
    m_lengthSection = new SliderSection({"length", QStringLiteral("Length"), tr("Length section"),
                                         tr("Lock length"), tr("Length")},
                                        1, 60, m_mainPanel);
    m_secondsText = makeCount(m_lengthSection, QStringLiteral("secondsCount"),
                              tr("Length in seconds"), 55);
    m_secondsCaption = makeCaption(m_lengthSection, QStringLiteral("secondsCaption"),
                                   QStringLiteral(" seconds."), 91, 6);
    m_framesText = makeCount(m_lengthSection, QStringLiteral("framesCount"),
                             tr("Length in frames"), 141);
    m_framesCaption = makeCaption(m_lengthSection, QStringLiteral("framesCaption"),
                                  QStringLiteral("frames."), 181, 6);

    m_lengthTime = named(new TimePicker(m_lengthSection), QStringLiteral("lengthTimeEdit"),
                         tr("Length as hours, minutes, seconds"));
    m_lengthTime->setGeometry(230, 20, 76, 21);
    useFieldLook(m_lengthTime);
    connectGuarded(m_lengthTime, &TimePicker::edited, this, &CalculatorPanel::onLengthTimeEdited);
    m_lengthSection->setField(m_lengthTime);
}

void CalculatorPanel::buildFileSizeSection()
{
    m_fileSizeSection = new SliderSection({"fileSize", QStringLiteral("File Size"),
                                           tr("File size section"), tr("Lock file size"),
                                           tr("File size")},
                                          10, 100, m_mainPanel);
}

// A section's lock button and slider hand the user's input to the calculator alike.
void CalculatorPanel::connectSliderSections()
{
    for (Calculator::Section id : kSliderSections) {
        SliderSection* section = sliderSection(id);
        connectGuarded(section->lock(), &QPushButton::clicked, this,
                       [this, id] { m_calculator.clickLock(id); });
        connectGuarded(section->slider(), &Slider::moved, this, [this, id, section] {
            m_calculator.setPosition(id, section->slider()->position());
        });
    }
}

void CalculatorPanel::connectCalculator()
{
    // Each slider starts in the range and at the position the calculator gives it.
    for (Calculator::Section section : kSliderSections) showRange(section);
    connect(&m_calculator, &Calculator::rangeChanged, this, &CalculatorPanel::showRange);
    connect(&m_calculator, &Calculator::positionChanged, this, &CalculatorPanel::showPosition);
    connect(&m_calculator, &Calculator::sectionShown, this, &CalculatorPanel::showSection);
    connect(&m_calculator, &Calculator::lockChanged, this, &CalculatorPanel::showLock);
    connect(&m_calculator, &Calculator::quantitiesChanged, this,
            &CalculatorPanel::showEncoderFigures);
    connect(&m_calculator, &Calculator::limitsChanged, this,
            &CalculatorPanel::showFileSizeFieldMaximum);
}

SliderSection* CalculatorPanel::sliderSection(Calculator::Section section) const
{
    switch (section) {
        case Calculator::Video:
            return m_videoSection;
        case Calculator::Length:
            return m_lengthSection;
        default:
            return m_fileSizeSection;
    }
}

void CalculatorPanel::showRange(Calculator::Section section)
{
    sliderSection(section)->showRange(m_calculator.slider(section));
}

void CalculatorPanel::showPosition(Calculator::Section section)
{
    sliderSection(section)->showPosition(m_calculator.position(section));
}

// Every section is freed before the locked one is shown locked, so that no control is disabled
// while the one it would hand the focus to is still disabled.
void CalculatorPanel::showLock(int lock)
{
    for (Calculator::Section section : kSliderSections) sliderSection(section)->showLocked(false);
    for (Calculator::Section section : kSliderSections) {
        if (section == lock) sliderSection(section)->showLocked(true);
    }
}

// The arrows' 16-bit bounds cut a larger maximum down (UpDown).
void CalculatorPanel::showFileSizeFieldMaximum()
{
    // The field is made after the options panel.
    if (m_fileSizeField) m_fileSizeField->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
}
