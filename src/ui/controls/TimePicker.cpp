#include "ui/controls/TimePicker.h"

#include <QSignalBlocker>

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Writes by code block the signal, so whatever arrives here is the user's doing.
    connect(this, &QTimeEdit::timeChanged, this, &TimePicker::edited);
}

int TimePicker::secondsOfDay() const
{
    return QTime(0, 0).secsTo(time());
}

void TimePicker::setSecondsOfDay(int seconds)
{
    const QSignalBlocker block(this);
    // 90000 gives 01:00:00 and -1 gives 23:59:59, because addSecs wraps at midnight.
    setTime(QTime(0, 0).addSecs(seconds));
}
