/*
 * Syncs through fsync; an unopened file's handle is -1, giving false.
 */
#include "core/settings/DiskFile.h"

#include <QFileDevice>

#include <unistd.h>

bool SyncToDisk(QFileDevice& file)
{
    return ::fsync(file.handle()) == 0;
}

bool MapsWhileReplaced()
{
    return true;
}
