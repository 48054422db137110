// The calculator's form: its parts, where they stand, how the calculator's changes reach them,
// its start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/calculator/AudioSection.h"
#include "ui/calculator/EncoderFigureMenus.h"
#include "ui/calculator/FileSizeSection.h"
#include "ui/calculator/FormParts.h"
#include "ui/calculator/LengthSection.h"
#include "ui/calculator/LockButton.h"
#include "ui/calculator/OptionsPanel.h"
#include "ui/calculator/VideoSection.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSectionHeight = 50;

constexpr Calculator::Section kSliderSections[] = {Calculator::Video, Calculator::Length,
                                                   Calculator::FileSize};

}  // namespace

CalculatorPanel::CalculatorPanel()
{
    setObjectName(QStringLiteral("calculatorPanel"));
    buildMainPanel();
    m_optionsPanel = new OptionsPanel(m_calculator, this);
    m_figureMenus = new EncoderFigureMenus(m_calculator, *m_videoSection, *m_fileSizeSection, this);
    connect(m_figureMenus, &EncoderFigureMenus::bitrateCopyMenuMade, this,
            &CalculatorPanel::bitrateCopyMenuMade);
    connect(m_figureMenus, &EncoderFigureMenus::containerChanged, this,
            &CalculatorPanel::encoderContainerChanged);
    connectCalculator();
}

CalculatorPanel::~CalculatorPanel()
{
    // The panels may be lent to another window; they are still ours to destroy.
    delete m_optionsPanel;
    delete m_mainPanel;
}

void CalculatorPanel::restore(const CalculatorSettings& stored)
{
    // The quantities as a new calculator has them: nothing is locked yet, so none of these
    // recalculates anything.
    m_calculator.setTotalBitrate(1.0);
    m_calculator.setAudioBitrate(1.0);
    m_calculator.setVideoBitrate(1.0);
    m_calculator.setLength(1.0);
    m_calculator.setFileSize(1.0);
    // The limits and the lock that the stored state sets act on the number fields.
    createNumberFields();
    loadSettings(stored);
    bringDisplaysUpToDate();
}

void CalculatorPanel::loadSettings(const CalculatorSettings& stored)
{
    m_calculator.applySettings(stored.values);
    m_figureMenus->showContainer(stored.encoderContainer.value_or(kDefaultEncoderContainer));
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void CalculatorPanel::bringDisplaysUpToDate()
{
    m_calculator.bringUpToDate([](const std::function<void()>& step) { runGuarded(step); });
}

CalculatorSettings CalculatorPanel::settingsToKeep() const
{
    // Only a container the user chose is written back: a session without a choice leaves the
    // settings file as a program without the choice would.
    return {m_calculator.currentSettings(), m_figureMenus->chosenContainer()};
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
    m_videoSection = new VideoSection(m_calculator, m_mainPanel);
    m_lengthSection = new LengthSection(m_calculator, m_mainPanel);
    m_fileSizeSection = new FileSizeSection(m_calculator, m_mainPanel);
    for (Panel* section : std::initializer_list<Panel*>{m_audioSection, m_videoSection,
                                                        m_lengthSection, m_fileSizeSection}) {
        section->setFixedHeight(kSectionHeight);
        layout->addWidget(section);
    }
    layout->addStretch(1);
}

void CalculatorPanel::createNumberFields()
{
    m_videoSection->makeField();
    m_fileSizeSection->makeField();

    for (Label* caption : {m_audioSection->caption(), m_videoSection->caption(),
                           m_lengthSection->caption(), m_fileSizeSection->caption()})
        makeBold(caption);
    m_audioSection->placePcmBitrateField();

    for (SliderSection* section :
         std::initializer_list<SliderSection*>{m_videoSection, m_lengthSection, m_fileSizeSection})
        section->giveControlsFreeColor();

    // Keyboard order in the video section: lock button, slider, editor, then the copy button.
    QWidget::setTabOrder(m_videoSection->lock(), m_videoSection->slider());
    QWidget::setTabOrder(m_videoSection->slider(), m_videoSection->field());
    QWidget::setTabOrder(m_videoSection->field(), m_videoSection->copyButton());

    m_figureMenus->wire();
}

void CalculatorPanel::connectCalculator()
{
    // Each slider starts in the range and at the position the calculator gives it.
    for (Calculator::Section section : kSliderSections) showRange(section);
    connect(&m_calculator, &Calculator::rangeChanged, this, &CalculatorPanel::showRange);
    connect(&m_calculator, &Calculator::positionChanged, this, &CalculatorPanel::showPosition);
    connect(&m_calculator, &Calculator::sectionShown, this, &CalculatorPanel::showSection);
    connect(&m_calculator, &Calculator::lockChanged, this, &CalculatorPanel::showLock);
    connect(&m_calculator, &Calculator::quantitiesChanged, m_figureMenus,
            &EncoderFigureMenus::showDescriptions);
    connect(&m_calculator, &Calculator::limitsChanged, m_fileSizeSection,
            &FileSizeSection::showFieldMaximum);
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

void CalculatorPanel::showSection(Calculator::Section section)
{
    sliderSection(section)->showQuantity(m_calculator.position(section));
}

// Every section is freed before the locked one is shown locked, so that no control is disabled
// while the one it would hand the focus to is still disabled.
void CalculatorPanel::showLock(Calculator::Section lock)
{
    for (Calculator::Section section : kSliderSections) sliderSection(section)->showLocked(false);
    for (Calculator::Section section : kSliderSections) {
        if (section == lock) sliderSection(section)->showLocked(true);
    }
}

void CalculatorPanel::fitMedium(int megabytes)
{
    m_fileSizeSection->enterMegabytes(megabytes);
}

QMenu* CalculatorPanel::bitrateCopyMenu()
{
    return m_figureMenus->bitrateCopyMenu();
}

Container CalculatorPanel::encoderContainer() const
{
    return m_figureMenus->container();
}

void CalculatorPanel::chooseEncoderContainer(Container container)
{
    m_figureMenus->chooseContainer(container);
}

void CalculatorPanel::setVideoFieldNote(const QString& note)
{
    m_figureMenus->setVideoFieldNote(note);
}
