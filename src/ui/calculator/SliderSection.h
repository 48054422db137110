#pragma once

#include "ui/controls/Panel.h"

#include <QString>

class Label;
class LockButton;
class Slider;
class SliderRange;

// One of the three sections the lock ties together (the video bitrate, the length, the file
// size): its caption, its lock button, its slider, and the field that shows its quantity in
// numbers, which the panel gives it once the field is made. A locked section is red-brown and
// computed, so its slider and field take no input; a free one is dark green.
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

    SliderSection(const Names& names, int lineSize, int pageSize, QWidget* parent);

    Label* caption() const { return m_caption; }
    LockButton* lock() const { return m_lock; }
    Slider* slider() const { return m_slider; }

    // The field lies on the section beside the slider: a number field or a time field.
    void setField(QWidget* field) { m_field = field; }

    void showRange(const SliderRange& range);
    void showPosition(int position);
    void showLocked(bool locked);

private:
    Label* m_caption = nullptr;
    LockButton* m_lock = nullptr;
    Slider* m_slider = nullptr;
    QWidget* m_field = nullptr;
};
