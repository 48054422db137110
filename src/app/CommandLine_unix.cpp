#include "app/CommandLine.h"

QList<QByteArray> commandLine(int argc, const char* const* argv)
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
    return arguments;
}
