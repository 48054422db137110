// The audio section: the three lists hand their picks to the calculator and show its choices.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"

#include <QLineEdit>

void CalculatorPanel::onAudioStreamsPicked()
{
    m_calculator.pickAudioStreams(cbAudioStreams->itemIndex());
}

void CalculatorPanel::onAudioFormatPicked()
{
    m_calculator.pickAudioFormat(cbAudioFormat->itemIndex());
}

void CalculatorPanel::onAudioBitratePicked()
{
    m_calculator.pickAudioBitrate(cbAudioBitrate->itemIndex());
}

void CalculatorPanel::showAudio()
{
    cbAudioStreams->setItemIndex(m_calculator.audioStreams());
    cbAudioFormat->setItemIndex(m_calculator.audioFormat());
    cbAudioBitrate->setItemIndex(m_calculator.audioBitrateItem());
    const bool enabled = m_calculator.audioChoicesEnabled();
    cbAudioFormat->setEnabled(enabled);
    cbAudioBitrate->setEnabled(enabled);
    meAudioBitratePCM->setEnabled(enabled);
    // The PCM box and the bitrate list lie on one another: the format decides which is seen.
    if (m_calculator.pcmInFront())
        meAudioBitratePCM->raise();
    else
        cbAudioBitrate->raise();
}
