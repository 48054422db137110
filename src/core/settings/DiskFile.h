#pragma once

class QFileDevice;

// What the settings file needs of the system beneath Qt (DiskFile_unix.cpp, DiskFile_win.cpp).

// Writes the open file down to the disk, not only into the system's cache; false when that fails.
bool syncToDisk(QFileDevice& file);

// Whether a file may stay mapped while it is replaced. Windows replaces no file that is open, let
// alone mapped: there the file is copied and let go.
bool mapsWhileReplaced();
