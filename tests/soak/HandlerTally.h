#pragma once

#include "ui/controls/TrackBar.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

// Counts the slider change handlers that each single user input (a key, a click, a pick, the
// focus leaving a field) runs, and how deeply they nest, by wrapping each slider's OnChange.
// Direct runs of a section handler (the pull-back's, the frame rate's, the time picker's) bypass
// OnChange and are not counted: every slider write they cause is.
//
// A chain that runs away is stopped well before it could exhaust the stack: the wrapper throws,
// the failure reaches the error report, and the soak reports it as unexpected.
class HandlerTally {
public:
    static constexpr int kRunaway = 200;

    explicit HandlerTally(std::initializer_list<TrackBar*> sliders)
    {
        for (TrackBar* slider : sliders) {
            slider->OnChange = [this, handler = slider->OnChange](QObject* sender) {
                Run(handler, sender);
            };
        }
    }

    // Starts a user action, which may be made of several inputs.
    void Reset()
    {
        runs_ = 0;
        most_ = 0;
        deepest_ = 0;
    }

    // Ends one input of the action.
    void EndInput()
    {
        most_ = std::max(most_, runs_);
        runs_ = 0;
    }

    // The most handler runs one input of the action caused.
    int MostForOneInput() const { return std::max(most_, runs_); }
    int Deepest() const { return deepest_; }
    // Non-zero only while a handler is running, or when one was left without unwinding.
    int Depth() const { return depth_; }

private:
    void Run(const NotifyEvent& handler, QObject* sender)
    {
        if (++runs_ > kRunaway || depth_ >= kRunaway)
            throw std::runtime_error("slider handlers ran away");
        struct Nest {
            int& depth;
            explicit Nest(int& d) : depth(++d) {}
            ~Nest() { --depth; }
        } nest(depth_);
        deepest_ = std::max(deepest_, depth_);
        Fire(handler, sender);
    }

    int runs_ = 0;
    int most_ = 0;
    int depth_ = 0;
    int deepest_ = 0;
};
