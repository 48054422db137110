#pragma once

#include <functional>

// The handler a window hangs on one of its controls' events. An empty one does nothing.
using Callback = std::function<void()>;

inline void fire(const Callback& event)
{
    if (event) event();
}
