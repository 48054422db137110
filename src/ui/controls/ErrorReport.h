#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Every place where Qt calls into our code for a user action or a window event goes through
// runGuarded: a failure ends that handler chain, is shown to the user, and the program goes on.
// No exception ever crosses a Qt frame.

using ErrorReporter = std::function<void(const QString& message)>;

// The application's title, the caption of the error box ("Vantor Velt"). Kept here rather than
// as Qt's application display name, which the platform appends to the title of every window.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Replaces the reporter (the default shows a critical message box captioned with the
// application's title) and returns the one it replaced. Tests record messages instead.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Shows `message` as a sentence: a full stop is added unless it ends in punctuation.
void reportError(const QString& message);

template <class Handler>
void runGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}
