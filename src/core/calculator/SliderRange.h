#pragma once

// A slider's whole-number position within its range, with the write rules the calculator's
// chains are built on:
// - a position write clamps into minimum..maximum;
// - a bound that would cross the other one is ignored, a bound taken clamps the position;
// - every write tells whether the position moved: only a move runs the section's chain.
class SliderRange {
  public:
    constexpr SliderRange(int minimum, int maximum, int position)
        : m_minimum(minimum), m_maximum(maximum), m_position(clamped(position))
    {}

    int position() const { return m_position; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    bool atMaximum() const { return m_position == m_maximum; }
    bool atEitherEnd() const { return m_position == m_minimum || m_position == m_maximum; }

    // Each returns whether the position moved.
    bool setPosition(int position);
    bool setMinimum(int minimum);
    bool setMaximum(int maximum);

    friend bool operator==(const SliderRange&, const SliderRange&) = default;

  private:
    constexpr int clamped(int position) const
    {
        return position < m_minimum ? m_minimum : position > m_maximum ? m_maximum : position;
    }

    int m_minimum;
    int m_maximum;
    int m_position;
};
