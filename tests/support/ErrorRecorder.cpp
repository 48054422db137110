#include "support/ErrorRecorder.h"

ErrorRecorder::ErrorRecorder()
    : previous_(SetErrorReporter([this](const QString& message) { messages_ << message; }))
{
}

ErrorRecorder::~ErrorRecorder()
{
    SetErrorReporter(std::move(previous_));
}
