#include "ui/controls/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString& StoredTitle()
{
    static QString title;
    return title;
}

void ShowErrorBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle(), message);
}

ErrorReporter& CurrentReporter()
{
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

}  // namespace

void SetApplicationTitle(const QString& title)
{
    StoredTitle() = title;
}

QString ApplicationTitle()
{
    return StoredTitle();
}

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    return std::exchange(CurrentReporter(), reporter ? std::move(reporter) : ShowErrorBox);
}

void ReportError(const QString& message)
{
    // The error box shows a sentence: a message that does not end in punctuation gets a full stop.
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    // A reporter that fails itself must not take the program down with it.
    try {
        CurrentReporter()(text);
    } catch (...) {
    }
}
