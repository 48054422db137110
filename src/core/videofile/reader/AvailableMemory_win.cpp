#include "core/videofile/reader/AvailableMemory.h"

#include <windows.h>

#include <algorithm>
#include <limits>

std::optional<qint64> availableMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
    constexpr auto kMost = DWORDLONG(std::numeric_limits<qint64>::max());
    return qint64(std::min(status.ullAvailPhys, kMost));
}
