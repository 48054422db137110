#pragma once

#include "ui/calculator/SliderSection.h"

class Label;
class QLabel;
class TimePicker;

// The length's section: its time field (hours, minutes, seconds) and, above the slider, the
// length counted in seconds and in frames at the calculator's frame rate.
class LengthSection : public SliderSection {
    Q_OBJECT

  public:
    LengthSection(Calculator& calculator, QWidget* parent);

    void showQuantity(int position) override;

  private:
    void showCounts(int seconds);
    void onTimeEdited();

    QLabel* m_secondsText = nullptr;
    Label* m_secondsCaption = nullptr;
    QLabel* m_framesText = nullptr;
    Label* m_framesCaption = nullptr;
    TimePicker* m_time = nullptr;
};
