#include "ui/controls/Slider.h"

#include "ui/controls/ErrorReport.h"

#include <QSignalBlocker>

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    m_accepted = value();
    // Program writes block the signal, so whatever arrives here is the user's doing.
    connect(this, &QSlider::valueChanged, this, &Slider::onUserMoved);
}

template <class Change>
void Slider::write(Change&& change)
{
    const int before = value();
    {
        const QSignalBlocker block(this);
        change();
    }
    m_accepted = value();
    if (value() != before) fire(onChanged);
}

void Slider::setPosition(int position)
{
    write([&] { setValue(position); });
}

void Slider::setMin(int min)
{
    if (min > maximum()) return;
    write([&] { setMinimum(min); });
}

void Slider::setMax(int max)
{
    if (max < minimum()) return;
    write([&] { setMaximum(max); });
}

void Slider::onUserMoved()
{
    // Mouse and keys cannot reach a disabled slider; an assistive tool's write can.
    if (!isEnabled()) {
        const QSignalBlocker block(this);
        setValue(m_accepted);
        return;
    }
    m_accepted = value();
    RunGuarded([this] { fire(onChanged); });
}
