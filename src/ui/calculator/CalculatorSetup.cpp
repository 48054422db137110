// The calculator's start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/ErrorReport.h"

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
    setEncoderContainer(stored.encoderContainer.value_or(kDefaultEncoderContainer));
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void CalculatorPanel::bringDisplaysUpToDate()
{
    m_calculator.bringUpToDate([](const std::function<void()>& step) { runGuarded(step); });
}

CalculatorSettings CalculatorPanel::settingsToKeep() const
{
    CalculatorSettings kept{m_calculator.currentSettings(), std::nullopt};
    // Only a container the user chose is written back: a session without a choice leaves the
    // settings file as a program without the choice would.
    if (m_encoderContainerChosen) kept.encoderContainer = m_encoderContainer;
    return kept;
}
