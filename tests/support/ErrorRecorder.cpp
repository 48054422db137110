#include "support/ErrorRecorder.h"

ErrorRecorder::ErrorRecorder()
    : m_previous(setErrorReporter([this](const QString& message) { m_messages << message; }))
{}

ErrorRecorder::~ErrorRecorder()
{
    setErrorReporter(std::move(m_previous));
}
