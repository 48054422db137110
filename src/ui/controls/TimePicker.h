#pragma once

#include <QTimeEdit>

// A time of day in hours, minutes and seconds. Setting the time from code runs nothing;
// only the user's edits emit edited().
class TimePicker : public QTimeEdit {
    Q_OBJECT

  public:
    explicit TimePicker(QWidget* parent = nullptr);

    // Seconds since midnight; a count of a day or more wraps round like a clock.
    int secondsOfDay() const;
    void setSecondsOfDay(int seconds);

  signals:
    // The user edited the time; secondsOfDay() is the new one.
    void edited();
};
