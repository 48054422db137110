#include "app/CommandLine.h"

#include "core/videofile/listing/FileNameBytes.h"

#include <QString>

#include <windows.h>

#include <shellapi.h>

// The command line's own arguments that argv still holds once Qt has taken its options: argv
// has each of them in the ANSI code page, in the same order. (QCoreApplication::arguments()
// cannot tell: it falls back to argv whenever the runtime's argv and Qt's entry point's differ,
// as they do under Wine.)
QList<QByteArray> commandLine(int argc, const char* const* argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QList<QByteArray> arguments;
    int next = 0;
    for (int i = 0; wide && i < count && next < argc; ++i) {
        const QString argument = QString::fromWCharArray(wide[i]);
        if (argument.toLocal8Bit() != QByteArrayView(argv[next])) continue;
        arguments << fileNameBytes(argument);
        ++next;
    }
    if (wide) LocalFree(wide);
    // What the command line does not account for keeps argv's own spelling.
    for (; next < argc; ++next) arguments << fileNameBytes(QString::fromLocal8Bit(argv[next]));
    return arguments;
}
