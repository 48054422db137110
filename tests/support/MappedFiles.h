#pragma once

#include <QByteArrayView>
#include <QFile>

// Whether the test process has a file mapped whose path contains `part` ("libqsvgicon.so",
// "/imageformats/"): a library or plugin it has loaded. Reads Linux's list of the process's
// mappings; false where there is none.
inline bool ProcessHasMapped(QByteArrayView part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}
