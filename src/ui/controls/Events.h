#pragma once

#include <functional>

class QObject;

// A notify event: the handler a window hangs on a control. An empty one does nothing.
using NotifyEvent = std::function<void(QObject* sender)>;

inline void Fire(const NotifyEvent& event, QObject* sender)
{
    if (event) event(sender);
}
