#pragma once

#include "ui/controls/Slider.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

// Counts the slider change handlers that each single user input (a key, a click, a pick, the
// focus leaving a field) runs, and how deeply they nest, by wrapping each slider's onChanged.
// Direct runs of a section handler (the pull-back's, the frame rate's, the time picker's) bypass
// onChanged and are not counted: every slider write they cause is.
//
// A chain that runs away is stopped well before it could exhaust the stack: the wrapper throws,
// the failure reaches the error report, and the soak reports it as unexpected.
class HandlerTally {
public:
    static constexpr int kRunaway = 200;

    explicit HandlerTally(std::initializer_list<Slider*> sliders)
    {
        for (Slider* slider : sliders) {
            slider->onChanged = [this, handler = slider->onChanged] {
                Run(handler);
            };
        }
    }

    // Starts a user action, which may be made of several inputs.
    void Reset()
    {
        m_runs = 0;
        m_most = 0;
        m_deepest = 0;
    }

    // Ends one input of the action.
    void EndInput()
    {
        m_most = std::max(m_most, m_runs);
        m_runs = 0;
    }

    // The most handler runs one input of the action caused.
    int MostForOneInput() const { return std::max(m_most, m_runs); }
    int Deepest() const { return m_deepest; }
    // Non-zero only while a handler is running, or when one was left without unwinding.
    int Depth() const { return m_depth; }

private:
    void Run(const Callback& handler)
    {
        if (++m_runs > kRunaway || m_depth >= kRunaway)
            throw std::runtime_error("slider handlers ran away");
        struct Nest {
            int& depth;
            explicit Nest(int& d) : depth(++d) {}
            ~Nest() { --depth; }
        } nest(m_depth);
        m_deepest = std::max(m_deepest, m_depth);
        fire(handler);
    }

    int m_runs = 0;
    int m_most = 0;
    int m_depth = 0;
    int m_deepest = 0;
};
