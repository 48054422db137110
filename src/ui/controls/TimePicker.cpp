#include "ui/controls/TimePicker.h"

#include "ui/controls/ErrorReport.h"

#include <QSignalBlocker>

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    connect(this, &QTimeEdit::timeChanged, this, &TimePicker::onUserEdited);
}

int TimePicker::secondsOfDay() const
{
    return QTime(0, 0).secsTo(time());
}

void TimePicker::setSecondsOfDay(int seconds)
{
    const QSignalBlocker block(this);
    setTime(QTime(0, 0).addSecs(seconds));
}

void TimePicker::onUserEdited()
{
    runGuarded([this] { fire(onChanged); });
}
