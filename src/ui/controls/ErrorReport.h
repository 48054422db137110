#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Every place where Qt calls into our code for a user action or a window event goes through
// runGuarded, or is a slot connected with connectGuarded: a failure ends that handler chain, is
// shown to the user, and the program goes on. No exception ever crosses a Qt frame.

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

namespace guarded_detail {

// Calls the slot with the signal's arguments, or with none when it takes none of them.
template <class Slot, class... Bound, class... Arguments>
void invoke(Slot& slot, std::tuple<Bound...> bound, Arguments&&... arguments)
{
    if constexpr (std::is_invocable_v<Slot&, Bound..., Arguments...>) {
        std::apply(
            [&](auto... b) { std::invoke(slot, b..., std::forward<Arguments>(arguments)...); },
            bound);
    } else {
        std::apply([&](auto... b) { std::invoke(slot, b...); }, bound);
    }
}

}  // namespace guarded_detail

// A direct connection whose slot runs guarded: an exception it throws goes to the error report
// and ends that slot alone. The slot is a member function of `receiver` or a callable; it takes
// the signal's arguments or none of them, and goes with the receiver.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       Slot slot)
{
    return QObject::connect(
        sender, signal, receiver,
        [receiver, slot](auto&&... arguments) mutable -> void {
            runGuarded([&] {
                if constexpr (std::is_member_function_pointer_v<Slot>) {
                    guarded_detail::invoke(slot, std::tuple<Receiver*>(receiver),
                                           std::forward<decltype(arguments)>(arguments)...);
                } else {
                    static_cast<void>(receiver);  // a callable has it only as the context
                    guarded_detail::invoke(slot, std::tuple<>(),
                                           std::forward<decltype(arguments)>(arguments)...);
                }
            });
        },
        Qt::DirectConnection);
}
