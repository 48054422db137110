/*
 * Syncs through _commit, on the C runtime descriptor from handle().
 */
#include "core/settings/DiskFile.h"

#include <QFileDevice>

#include <io.h>

bool SyncToDisk(QFileDevice& file)
{
    return ::_commit(file.handle()) == 0;
}

bool MapsWhileReplaced()
{
    return false;
}
