#include "core/settings/DiskFile.h"

#include <QFileDevice>

#include <unistd.h>

bool syncToDisk(QFileDevice& file)
{
    return ::fsync(file.handle()) == 0;
}

bool mapsWhileReplaced()
{
    return true;
}
