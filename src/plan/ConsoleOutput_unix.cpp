#include "plan/ConsoleOutput.h"

#include <cstdio>

#include <unistd.h>

namespace planner {

void writeOutput(QByteArrayView utf8)
{
    // An empty view may hold no buffer at all, which fwrite may not be given.
    if (utf8.isEmpty()) return;
    std::fwrite(utf8.data(), 1, size_t(utf8.size()), stdout);
    std::fflush(stdout);
}

void writeError(QByteArrayView utf8)
{
    if (utf8.isEmpty()) return;
    std::fwrite(utf8.data(), 1, size_t(utf8.size()), stderr);
    std::fflush(stderr);
}

bool errorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace planner
