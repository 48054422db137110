// The calculator's changes as the widgets show them: the sliders, the lock, and the wiring that
// brings each change of the calculator to its widgets.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/calculator/FieldLook.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

// Runs at the end of the constructor, after both panels are built, because showRange needs the
// three sliders to exist. From then on the calculator's signals drive the display.
void CalculatorPanel::connectCalculator()
{
    // Each slider starts in the range and at the position the calculator gives it.
    for (Calculator::Section section : {Calculator::Video, Calculator::Length, Calculator::FileSize})
        showRange(section);
    connect(&m_calculator, &Calculator::rangeChanged, this, &CalculatorPanel::showRange);
    connect(&m_calculator, &Calculator::positionChanged, this, &CalculatorPanel::showPosition);
    connect(&m_calculator, &Calculator::sectionShown, this, &CalculatorPanel::showSection);
    connect(&m_calculator, &Calculator::lockChanged, this, &CalculatorPanel::showLock);
    connect(&m_calculator, &Calculator::quantitiesChanged, this,
            &CalculatorPanel::showEncoderFigures);
    connect(&m_calculator, &Calculator::audioChanged, this, &CalculatorPanel::showAudio);
    connect(&m_calculator, &Calculator::limitsChanged, this, &CalculatorPanel::showLimits);
}

Slider* CalculatorPanel::slider(Calculator::Section section) const
{
    switch (section) {
        case Calculator::Video:
            return m_videoSlider;
        case Calculator::Length:
            return m_lengthSlider;
        default:
            return m_fileSizeSlider;
    }
}

void CalculatorPanel::showRange(Calculator::Section section)
{
    const SliderRange& range = m_calculator.slider(section);
    Slider* shown = slider(section);
    // The bounds go in before the position, so that the position is given against the new range
    // and not the previous one.
    shown->showRange(range.minimum(), range.maximum());
    shown->showPosition(range.position());
}

void CalculatorPanel::showPosition(Calculator::Section section)
{
    // The position is read back from the calculator, so the slider shows what the calculator
    // settled on, even when the change began with a drag of that same slider.
    slider(section)->showPosition(m_calculator.position(section));
}

// Captions, colours and enabled controls follow the lock.
void CalculatorPanel::showLock(int lock)
{
    for (LockButton* button : {m_videoLock, m_lengthLock, m_fileSizeLock}) button->setLocked(false);

    const QColor freeColor = freeSectionColor();
    const QColor lockedColor = lockedSectionColor();
    for (Panel* section : {m_videoSection, m_lengthSection, m_fileSizeSection}) section->setColor(freeColor);

    m_videoSlider->setEnabled(true);
    m_videoField->setEditable(true);
    m_lengthSlider->setEnabled(true);
    m_lengthTime->setEnabled(true);
    m_fileSizeSlider->setEnabled(true);
    m_fileSizeField->setEditable(true);

    switch (lock) {
        case Calculator::Video:
            m_videoLock->setLocked(true);
            m_videoSection->setColor(lockedColor);
            m_videoSlider->setEnabled(false);
            m_videoField->setEditable(false);
            break;
        case Calculator::Length:
            m_lengthLock->setLocked(true);
            m_lengthSection->setColor(lockedColor);
            m_lengthSlider->setEnabled(false);
            m_lengthTime->setEnabled(false);
            break;
        case Calculator::FileSize:
            m_fileSizeLock->setLocked(true);
            m_fileSizeSection->setColor(lockedColor);
            m_fileSizeSlider->setEnabled(false);
            m_fileSizeField->setEditable(false);
            break;
        default:
            break;
    }
}

void CalculatorPanel::onLockClicked(Calculator::Section section)
{
    // No widget changes here: the calculator decides what the click means, and its lockChanged
    // signal brings the outcome back through showLock.
    m_calculator.clickLock(section);
}
