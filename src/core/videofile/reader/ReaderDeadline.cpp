#include "core/videofile/reader/ReaderDeadline.h"

#include <algorithm>

ReaderDeadline::ReaderDeadline(std::chrono::milliseconds silence, std::chrono::milliseconds overall)
    : m_silence(silence), m_overall(std::max(overall, silence))
{}

void ReaderDeadline::start(Clock::time_point now)
{
    m_started = now;
    m_lastProgress = now;
}

void ReaderDeadline::progressed(Clock::time_point now)
{
    m_lastProgress = std::max(m_lastProgress, now);
}

bool ReaderDeadline::isPassed(Clock::time_point now) const
{
    return now >= deadline();
}

std::chrono::milliseconds ReaderDeadline::remaining(Clock::time_point now) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline() - now);
    return std::max(left, std::chrono::milliseconds(1));
}

ReaderDeadline::Clock::time_point ReaderDeadline::deadline() const
{
    return std::min(m_lastProgress + m_silence, m_started + m_overall);
}
