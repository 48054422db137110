#pragma once

#include "ui/controls/Events.h"

#include <QSlider>

// A horizontal slider whose writes behave the way the calculator relies on:
// - setPosition clamps into minimum..maximum and runs onChanged at once, but only when the
//   position moved;
// - setMin/setMax are ignored when they would cross the other bound, otherwise they clamp the
//   position (running onChanged when it moved);
// - a disabled slider can still be written by code, but not moved by the user, not even through
//   a screen reader's value interface;
// - every move by the user's mouse or keyboard runs onChanged.
// Program writes run onChanged from our own frames, so a failure in it reaches the caller; a user
// move runs it through the error report.
class Slider : public QSlider {
    Q_OBJECT

public:
    explicit Slider(QWidget* parent = nullptr);

    Callback onChanged;

    int position() const { return value(); }
    void setPosition(int position);

    void setMin(int min);
    void setMax(int max);

    // Arrow-key step and page step.
    void setLineSize(int step) { setSingleStep(step); }
    void setPageSize(int step) { setPageStep(step); }

private:
    void onUserMoved();
    // Applies a change made by code with the Qt signal blocked, then runs onChanged if it moved.
    template <class Change>
    void write(Change&& change);

    // The position last written by code or taken from the user.
    int m_accepted = 0;
};
