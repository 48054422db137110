#include "core/videofile/reader/AvailableMemory.h"

#include <QFile>

// procfs answers from the kernel's own counters: reading it cannot hang on a mount.
std::optional<qint64> availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) return std::nullopt;
    return availableMemoryOfMeminfo(meminfo.readAll());
}
