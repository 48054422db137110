// The audio section: the three lists hand their picks to the calculator and show its choices.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"

#include <QLineEdit>

void CalculatorPanel::onAudioStreamsPicked()
{
    m_calculator.pickAudioStreams(m_audioStreamsList->itemIndex());
}

void CalculatorPanel::onAudioFormatPicked()
{
    m_calculator.pickAudioFormat(m_audioFormatList->itemIndex());
}

void CalculatorPanel::onAudioBitratePicked()
{
    m_calculator.pickAudioBitrate(m_audioBitrateList->itemIndex());
}

void CalculatorPanel::showAudio()
{
    m_audioStreamsList->setItemIndex(m_calculator.audioStreams());
    m_audioFormatList->setItemIndex(m_calculator.audioFormat());
    m_audioBitrateList->setItemIndex(m_calculator.audioBitrateItem());
    const bool enabled = m_calculator.audioChoicesEnabled();
    m_audioFormatList->setEnabled(enabled);
    m_audioBitrateList->setEnabled(enabled);
    m_pcmBitrateField->setEnabled(enabled);
    // The PCM box and the bitrate list lie on one another: the format decides which is seen.
    if (m_calculator.pcmInFront())
        m_pcmBitrateField->raise();
    else
        m_audioBitrateList->raise();
}
