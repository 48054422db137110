#pragma once

#include "support/QtPrinters.h"
#include "ui/controls/ErrorReport.h"

#include <QStringList>

// While it lives, failures reported by handlers are recorded here instead of opening a modal box
// (which would block forever on the offscreen platform).
class ErrorRecorder {
  public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const QStringList& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

  private:
    QStringList m_messages;
    ErrorReporter m_previous;
};
