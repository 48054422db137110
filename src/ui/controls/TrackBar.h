#pragma once

#include "ui/controls/Events.h"

#include <QSlider>

// A horizontal slider whose writes behave the way the calculator relies on:
// - setPosition clamps into Min..Max and runs OnChange at once, but only when the position moved;
// - setMin/setMax are ignored when they would cross the other bound, otherwise they clamp the
//   position (running OnChange when it moved);
// - a disabled slider can still be written by code, but not moved by the user, not even through
//   a screen reader's value interface;
// - every move by the user's mouse or keyboard runs OnChange.
// Program writes run OnChange from our own frames, so a failure in it reaches the caller; a user
// move runs it through the error report.
class TrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(QWidget* parent = nullptr);

    NotifyEvent OnChange;

    int Position() const { return value(); }
    void setPosition(int position);

    int Min() const { return minimum(); }
    void setMin(int min);
    int Max() const { return maximum(); }
    void setMax(int max);

    // Arrow-key step and page step.
    void setLineSize(int step) { setSingleStep(step); }
    void setPageSize(int step) { setPageStep(step); }

private:
    void UserMoved();
    // Applies a change made by code with the Qt signal blocked, then runs OnChange if it moved.
    template <class Change>
    void Write(Change&& change);

    // The position last written by code or taken from the user.
    int accepted_ = 0;
};
