#pragma once

#include "core/calculator/Calculator.h"
#include "ui/controls/Panel.h"

#include <QString>

class Label;
class LockButton;
class Slider;
class SliderRange;

// One of the three sections the lock ties together (the video bitrate, the length, the file
// size): its caption, its lock button, its slider, and the field that shows its quantity in
// numbers. A locked section is red-brown and computed, so its slider and field take no input; a
// free one is dark green. The lock button's click and the slider's moves go to the calculator;
// each kind of section shows its quantity in its own field and hands its entries on.
class SliderSection : public Panel {
    Q_OBJECT

  public:
    // The names a section's parts are known by. The object names are `name` followed by
    // "Section", "Caption", "Lock" and "Slider".
    struct Names {
        const char* name;
        QString caption;
        QString accessibleName;
        QString lockAccessibleName;
        QString sliderAccessibleName;
    };

    SliderSection(Calculator& calculator, Calculator::Section id, const Names& names, int lineSize,
                  int pageSize, QWidget* parent);

    Label* caption() const { return m_caption; }
    LockButton* lock() const { return m_lock; }
    Slider* slider() const { return m_slider; }

    void showRange(const SliderRange& range);
    void showPosition(int position);
    void showLocked(bool locked);
    // Shows the calculator's position of the section in its field.
    virtual void showQuantity(int position) = 0;

    // The section colours are the panels' alone. The controls on it take the free colour as
    // their own: a lock then recolours just the panel, instead of every control on it, each
    // drawn afresh because the style's cached drawings are kept per palette.
    void giveControlsFreeColor();

  protected:
    Calculator& calculator() const { return m_calculator; }
    // The field lies on the section beside the slider: a number field or a time field.
    void setField(QWidget* field) { m_field = field; }

  private:
    Calculator& m_calculator;
    Label* m_caption = nullptr;
    LockButton* m_lock = nullptr;
    Slider* m_slider = nullptr;
    QWidget* m_field = nullptr;
};
