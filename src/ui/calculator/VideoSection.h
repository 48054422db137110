#pragma once

#include "ui/calculator/SliderSection.h"
#include "ui/controls/UpDown.h"

class NumberField;
class QToolButton;

// The video bitrate's section: its number field, which shows the slider's position in Mbps with
// four decimals and takes a typed entry or an arrow's step, and the copy button beside it.
class VideoSection : public SliderSection {
    Q_OBJECT

  public:
    VideoSection(Calculator& calculator, QWidget* parent);
    // The field goes with the section, ahead of the section's other parts, whose arrows and
    // title it holds.
    ~VideoSection() override;

    // Makes the number field, once the form is laid out.
    void makeField();
    NumberField* field() const { return m_field; }
    QToolButton* copyButton() const { return m_copyButton; }

    void showQuantity(int position) override;

  private:
    void onFieldLeft();
    void onStepping(int newValue, UpDown::Direction direction);
    void onCopyClicked();

    NumberField* m_field = nullptr;
    QToolButton* m_copyButton = nullptr;
};
