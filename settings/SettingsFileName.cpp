#include "settings/SettingsFileName.h"

#include <QCoreApplication>

QString SettingsFileNameFor(const QString& executablePath)
{
    // Backslash and colon never occur as separators on Linux, but counting them keeps the rule
    // the same for any path text it is given.
    for (qsizetype i = executablePath.size() - 1; i >= 0; --i) {
        const QChar c = executablePath.at(i);
        if (c == u'.') {
            return executablePath.left(i) + QStringLiteral(".ini");
        }
        if (c == u'/' || c == u'\\' || c == u':') {
            break;
        }
    }
    return executablePath + QStringLiteral(".ini");
}

QString SettingsFileName()
{
    return SettingsFileNameFor(QCoreApplication::applicationFilePath());
}
