#include "ui/controls/Slider.h"

#include <QSignalBlocker>

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    m_accepted = value();
    // Writes by code block the signal, so whatever arrives here is the user's doing.
    connect(this, &QSlider::valueChanged, this, &Slider::onUserMoved);
}

void Slider::showRange(int min, int max)
{
    const QSignalBlocker block(this);
    setRange(min, max);
    m_accepted = value();
}

void Slider::showPosition(int position)
{
    const QSignalBlocker block(this);
    setValue(position);
    m_accepted = value();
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
    emit moved();
}
