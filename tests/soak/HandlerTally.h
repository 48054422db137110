#pragma once

#include "core/calculator/Calculator.h"

#include <algorithm>
#include <stdexcept>

// Counts the slider moves, each of which runs its section's chain, that each single user input
// (a key, a click, a pick, the focus leaving a field) causes in the calculator. Direct runs of
// a chain (the pull-back's, the frame rate's, the time picker's) move no slider and are not
// counted: every slider move they cause is.
//
// A chain that runs away is stopped well before it could exhaust the stack: the tally throws,
// the failure reaches the error report, and the soak reports it as unexpected.
class HandlerTally {
  public:
    static constexpr int kRunaway = 200;

    explicit HandlerTally(Calculator& calculator)
        : m_connection(
              QObject::connect(&calculator, &Calculator::positionChanged, &calculator, [this] {
                  if (++m_runs > kRunaway) throw std::runtime_error("slider handlers ran away");
              }))
    {}
    ~HandlerTally() { QObject::disconnect(m_connection); }
    HandlerTally(const HandlerTally&) = delete;
    HandlerTally& operator=(const HandlerTally&) = delete;

    // Starts a user action, which may be made of several inputs.
    void Reset()
    {
        m_runs = 0;
        m_most = 0;
    }

    // Ends one input of the action.
    void EndInput()
    {
        m_most = std::max(m_most, m_runs);
        m_runs = 0;
    }

    // The most slider moves one input of the action caused.
    int MostForOneInput() const { return std::max(m_most, m_runs); }

  private:
    QMetaObject::Connection m_connection;
    int m_runs = 0;
    int m_most = 0;
};
