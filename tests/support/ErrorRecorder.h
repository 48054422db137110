#pragma once

#include "ui/controls/ErrorReport.h"
#include "support/QtPrinters.h"

#include <QStringList>

// While it lives, failures reported by handlers are recorded here instead of opening a modal box
// (which would block forever on the offscreen platform).
class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const QStringList& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    QStringList messages_;
    ErrorReporter previous_;
};
