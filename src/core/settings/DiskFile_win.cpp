#include "core/settings/DiskFile.h"

#include <QFileDevice>

#include <io.h>

bool syncToDisk(QFileDevice& file)
{
    return ::_commit(file.handle()) == 0;
}

bool mapsWhileReplaced()
{
    return false;
}
