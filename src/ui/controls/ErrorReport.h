#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Every place where Qt calls into our code for a user action or a window event goes through
// RunGuarded: a failure ends that handler chain, is shown to the user, and the program goes on.
// No exception ever crosses a Qt frame.

using ErrorReporter = std::function<void(const QString& message)>;

// The application's title, the caption of the error box ("Vantor Velt"). Kept here rather than
// as Qt's application display name, which the platform appends to the title of every window.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Replaces the reporter (the default shows a critical message box captioned with the
// application's title) and returns the one it replaced. Tests record messages instead.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Shows `message` as a sentence: a full stop is added unless it ends in punctuation.
void ReportError(const QString& message);

template <class Handler>
void RunGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}
