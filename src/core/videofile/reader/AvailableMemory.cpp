#include "core/videofile/reader/AvailableMemory.h"

std::optional<qint64> availableMemoryOfMeminfo(QByteArrayView meminfo)
{
    constexpr QByteArrayView kKey = "MemAvailable:";
    constexpr QByteArrayView kUnit = " kB";
    // 15 digits of kB are far beyond any machine and cannot overflow as bytes.
    constexpr qsizetype kMostDigits = 15;
    while (!meminfo.isEmpty()) {
        const qsizetype end = meminfo.indexOf('\n');
        QByteArrayView line = end < 0 ? meminfo : meminfo.first(end);
        meminfo = end < 0 ? QByteArrayView() : meminfo.sliced(end + 1);
        if (!line.startsWith(kKey)) continue;
        line = line.sliced(kKey.size()).trimmed();
        if (!line.endsWith(kUnit)) return std::nullopt;
        line = line.chopped(kUnit.size()).trimmed();
        if (line.isEmpty() || line.size() > kMostDigits) return std::nullopt;
        qint64 kilobytes = 0;
        for (const char digit : line) {
            if (digit < '0' || digit > '9') return std::nullopt;
            kilobytes = kilobytes * 10 + (digit - '0');
        }
        return kilobytes * 1024;
    }
    return std::nullopt;
}
