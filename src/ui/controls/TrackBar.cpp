#include "ui/controls/TrackBar.h"

#include "ui/controls/ErrorReport.h"

#include <QSignalBlocker>

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    accepted_ = value();
    // Program writes block the signal, so whatever arrives here is the user's doing.
    connect(this, &QSlider::valueChanged, this, &TrackBar::UserMoved);
}

template <class Change>
void TrackBar::Write(Change&& change)
{
    const int before = value();
    {
        const QSignalBlocker block(this);
        change();
    }
    accepted_ = value();
    if (value() != before) Fire(OnChange, this);
}

void TrackBar::setPosition(int position)
{
    Write([&] { setValue(position); });
}

void TrackBar::setMin(int min)
{
    if (min > maximum()) return;
    Write([&] { setMinimum(min); });
}

void TrackBar::setMax(int max)
{
    if (max < minimum()) return;
    Write([&] { setMaximum(max); });
}

void TrackBar::UserMoved()
{
    // Mouse and keys cannot reach a disabled slider; an assistive tool's write can.
    if (!isEnabled()) {
        const QSignalBlocker block(this);
        setValue(accepted_);
        return;
    }
    accepted_ = value();
    RunGuarded([this] { Fire(OnChange, this); });
}
