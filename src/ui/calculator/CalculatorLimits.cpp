// The four limits and the options panel that sets them.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"

#include <array>

namespace {

constexpr std::array kFrameRates{15, 24, 25, 29, 30};

}  // namespace

void CalculatorPanel::setVideoMax(int value)
{
    m_videoMax = value;
    // The minimum goes first: with these two ranges both writes then always take effect.
    if (value == 1) {
        tbVideoBitrate->setMin(0);
        tbVideoBitrate->setMax(99999);
        cbPrefsVBR->setItemIndex(0);
    } else if (value == 2) {
        tbVideoBitrate->setMin(15000);
        tbVideoBitrate->setMax(90000);
        cbPrefsVBR->setItemIndex(1);
    }
    recalculate();
}

void CalculatorPanel::setLengthMax(int value)
{
    m_lengthMax = value;
    tbLength->setMax(value);
    cbPrefsLength->setItemIndex(value / 3600 - 1);
    recalculate();
}

void CalculatorPanel::setFileSizeMax(int value)
{
    m_fileSizeMax = value;
    tbFileSize->setMax(value);
    // The editor's arrows follow the slider, also when the slider refused the value.
    nseFileSize->upDown()->setMax(tbFileSize->maximum());
    cbPrefsFileSize->setItemIndex(value / 1024 - 1);
    recalculate();
}

void CalculatorPanel::setFps(int value)
{
    m_fps = value;
    for (std::size_t i = 0; i < kFrameRates.size(); ++i) {
        if (kFrameRates[i] == value) cbPrefsFPS->setItemIndex(static_cast<int>(i));
    }
    onLengthSliderChanged();
}

void CalculatorPanel::onVideoMaxPicked()
{
    setVideoMax(cbPrefsVBR->itemIndex() + 1);
}

void CalculatorPanel::onLengthMaxPicked()
{
    setLengthMax((cbPrefsLength->itemIndex() + 1) * 3600);
}

void CalculatorPanel::onFileSizeMaxPicked()
{
    setFileSizeMax((cbPrefsFileSize->itemIndex() + 1) << 10);
}

void CalculatorPanel::onFpsPicked()
{
    const int i = cbPrefsFPS->itemIndex();
    if (i >= 0 && i < static_cast<int>(kFrameRates.size())) setFps(kFrameRates[i]);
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
