#pragma once

#include "ui/controls/Events.h"

#include <QTimeEdit>

// A time of day in hours, minutes and seconds. Setting the time from code runs nothing;
// only the user's edits run onChanged.
class TimePicker : public QTimeEdit {
    Q_OBJECT

public:
    explicit TimePicker(QWidget* parent = nullptr);

    Callback onChanged;

    // Seconds since midnight; a count of a day or more wraps round like a clock.
    int secondsOfDay() const;
    void setSecondsOfDay(int seconds);

private:
    void onUserEdited();
};
