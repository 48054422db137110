/*
 * Swaps the process's error reporter for a recording one, then restores it.
 */
#include "support/ErrorRecorder.h"

ErrorRecorder::ErrorRecorder()
    : m_previous(SetErrorReporter([this](const QString& message) { m_messages << message; }))
{
}

ErrorRecorder::~ErrorRecorder()
{
    SetErrorReporter(std::move(m_previous));
}
