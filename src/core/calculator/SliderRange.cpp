/*
 * Both bound writes end in setPosition, which reports the move: at position 95000,
 * setMaximum(90000) lands on 90000 and returns true.
 */
#include "core/calculator/SliderRange.h"

bool SliderRange::setPosition(int position)
{
    const int before = m_position;
    m_position = clamped(position);
    return m_position != before;
}

bool SliderRange::setMinimum(int minimum)
{
    // Equal bounds are accepted.
    if (minimum > m_maximum) return false;
    m_minimum = minimum;
    return setPosition(m_position);
}

bool SliderRange::setMaximum(int maximum)
{
    if (maximum < m_minimum) return false;
    m_maximum = maximum;
    return setPosition(m_position);
}
