#include "plan/ConsoleOutput.h"

#include <QString>

#include <windows.h>

namespace planner {

namespace {

void writeTo(DWORD which, QByteArrayView utf8)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = QString::fromUtf8(utf8).toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    // A pipe or a file: the bytes as they are, in pieces a DWORD can count.
    for (qsizetype at = 0; at < utf8.size();) {
        const DWORD piece = DWORD(qMin<qsizetype>(utf8.size() - at, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(handle, utf8.data() + at, piece, &written, nullptr) || written == 0) return;
        at += written;
    }
}

}  // namespace

void writeOutput(QByteArrayView utf8)
{
    writeTo(STD_OUTPUT_HANDLE, utf8);
}

void writeError(QByteArrayView utf8)
{
    writeTo(STD_ERROR_HANDLE, utf8);
}

bool errorIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace planner
