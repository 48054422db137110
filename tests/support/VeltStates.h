#pragma once

#include "core/settings/SettingsKeys.h"

// A saved calculator state in one line, for tables of cases: the audio (streams, and the item of
// the MPEG bitrate list), the three slider positions, the lock and the two maxima that matter.
inline VeltSettings State(int streams, int bitrateItem, int video, int length, int fileSize,
                          int lock, int lengthMax = 7200, int fileSizeMax = 5120)
{
    VeltSettings s;
    s.audioStreams = streams;
    s.audioBitrate = bitrateItem;
    s.videoBitrate = video;
    s.length = length;
    s.lengthMax = lengthMax;
    s.fileSize = fileSize;
    s.fileSizeMax = fileSizeMax;
    s.lockButton = lock;
    return s;
}

// A saved state with the four limits of the options panel, everything else as on a first start.
inline VeltSettings WithLimits(int videoMax, int lengthMax, int fileSizeMax, int fps)
{
    VeltSettings s;
    s.videoMax = videoMax;
    s.lengthMax = lengthMax;
    s.fileSizeMax = fileSizeMax;
    s.fps = fps;
    return s;
}
