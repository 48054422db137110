#pragma once

#include <chrono>

// When a file reader is stopped: `silence` after it starts or after its last progress, and
// never later than `overall` after it starts. A reader that reads headers only reports no
// progress and so has `silence`; one that counts a file's packets lives on while it goes
// through the file, and a damaged file that makes it loop still ends at the overall bound.
class ReaderDeadline {
  public:
    using Clock = std::chrono::steady_clock;

    ReaderDeadline(std::chrono::milliseconds silence, std::chrono::milliseconds overall);

    void start(Clock::time_point now);
    void progressed(Clock::time_point now);
    bool isPassed(Clock::time_point now) const;
    // Until the deadline, at least 1 ms while it is not passed.
    std::chrono::milliseconds remaining(Clock::time_point now) const;

  private:
    Clock::time_point deadline() const;

    std::chrono::milliseconds m_silence;
    std::chrono::milliseconds m_overall;
    Clock::time_point m_started;
    Clock::time_point m_lastProgress;
};
