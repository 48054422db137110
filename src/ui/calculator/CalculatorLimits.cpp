// The options panel: its lists hand their picks to the calculator and show its limits.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"

void CalculatorPanel::onVideoMaxPicked()
{
    m_calculator.pickVideoRange(cbPrefsVBR->itemIndex());
}

void CalculatorPanel::onLengthMaxPicked()
{
    m_calculator.pickLengthMaximum(cbPrefsLength->itemIndex());
}

void CalculatorPanel::onFileSizeMaxPicked()
{
    m_calculator.pickFileSizeMaximum(cbPrefsFileSize->itemIndex());
}

void CalculatorPanel::onFpsPicked()
{
    m_calculator.pickFrameRate(cbPrefsFPS->itemIndex());
}

void CalculatorPanel::showLimits()
{
    cbPrefsVBR->setItemIndex(m_calculator.videoRangeItem());
    cbPrefsLength->setItemIndex(m_calculator.lengthMaximumItem());
    cbPrefsFileSize->setItemIndex(m_calculator.fileSizeMaximumItem());
    cbPrefsFPS->setItemIndex(m_calculator.frameRateItem());
    // The arrows' 16-bit bounds cut a larger maximum down (UpDown). The field is made after the
    // options panel.
    if (nseFileSize) nseFileSize->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
}

void CalculatorPanel::showOptions()
{
    pnlOptions->show();
    pnlOptions->raise();
}

void CalculatorPanel::onOkClicked()
{
    pnlOptions->hide();
}
