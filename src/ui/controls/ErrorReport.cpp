#include "ui/controls/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString& storedTitle()
{
    static QString title;
    return title;
}

void showErrorBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), applicationTitle(), message);
}

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter = showErrorBox;
    return reporter;
}

}  // namespace

void setApplicationTitle(const QString& title)
{
    storedTitle() = title;
}

QString applicationTitle()
{
    return storedTitle();
}

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(currentReporter(), reporter ? std::move(reporter) : showErrorBox);
}

void reportError(const QString& message)
{
    // The error box shows a sentence: a message that does not end in punctuation gets a full stop.
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    // A reporter that fails itself must not take the program down with it.
    try {
        currentReporter()(text);
    } catch (...) {
    }
}
