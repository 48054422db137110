// The options panel: its lists hand their picks to the calculator and show its limits.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"

void CalculatorPanel::onVideoMaxPicked()
{
    m_calculator.pickVideoRange(m_videoMaxList->itemIndex());
}

void CalculatorPanel::onLengthMaxPicked()
{
    m_calculator.pickLengthMaximum(m_lengthMaxList->itemIndex());
}

void CalculatorPanel::onFileSizeMaxPicked()
{
    m_calculator.pickFileSizeMaximum(m_fileSizeMaxList->itemIndex());
}

void CalculatorPanel::onFpsPicked()
{
    m_calculator.pickFrameRate(m_fpsList->itemIndex());
}

void CalculatorPanel::showLimits()
{
    m_videoMaxList->setItemIndex(m_calculator.videoRangeItem());
    m_lengthMaxList->setItemIndex(m_calculator.lengthMaximumItem());
    m_fileSizeMaxList->setItemIndex(m_calculator.fileSizeMaximumItem());
    m_fpsList->setItemIndex(m_calculator.frameRateItem());
    // The arrows' 16-bit bounds cut a larger maximum down (UpDown). The field is made after the
    // options panel.
    if (m_fileSizeField) m_fileSizeField->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
}

void CalculatorPanel::showOptions()
{
    m_optionsPanel->show();
    m_optionsPanel->raise();
}

void CalculatorPanel::onOkClicked()
{
    m_optionsPanel->hide();
}
