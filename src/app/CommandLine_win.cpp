#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

// Qt reads the arguments from the UTF-16 command line itself, leaving out those it has taken.
QList<QByteArray> commandLine(int, const char* const*)
{
    QList<QByteArray> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments << QFile::encodeName(argument);
    return arguments;
}
