#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The bytes of memory the system says new work can take without swapping: MemAvailable of
// /proc/meminfo on Linux, the available physical memory on Windows; unknown elsewhere or where
// the system does not say. One source file per platform.
std::optional<qint64> availableMemory();

// MemAvailable of /proc/meminfo's text, in bytes; unknown where the line is missing or is not a
// number of kB that fits.
std::optional<qint64> availableMemoryOfMeminfo(QByteArrayView meminfo);
