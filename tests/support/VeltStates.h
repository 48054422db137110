#pragma once

#include "core/calculator/VeltSettings.h"

// A saved calculator state in one line, for tables of cases: the audio (streams, and the item of
// the MPEG bitrate list), the three slider positions, the lock and the two maxima that matter.
inline VeltSettings State(int streams, int bitrateItem, int video, int length, int fileSize,
                          int lock, int lengthMax = 7200, int fileSizeMax = 5120)
{
    VeltSettings s;
    s.AudioStreams = streams;
    s.AudioBitrate = bitrateItem;
    s.VideoBitrate = video;
    s.Length = length;
    s.LengthMax = lengthMax;
    s.FileSize = fileSize;
    s.FileSizeMax = fileSizeMax;
    s.LockButton = lock;
    return s;
}
