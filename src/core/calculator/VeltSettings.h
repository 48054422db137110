#pragma once

#include <array>

// The calculator's state as it is kept between runs (section "Velt" of the settings file),
// with the values of a first start.
struct VeltSettings {
    int audioStreams = 1;  // item of the streams list; 0 is muted
    int audioFormat = 0;   // 0 MPEG, 1 PCM
    int audioBitrate = 9;  // item of the bitrate list: "384"
    int videoBitrate = 45000;
    int videoMax = 1;
    int length = 3600;
    int lengthMax = 7200;
    int fps = 25;
    int fileSize = 4096;
    int fileSizeMax = 5120;
    int lockButton = 0;
};

// Each field's key in section "Velt", in the order a save writes them. Loading and saving both
// walk this table, so a new setting is one field and one row.
struct VeltSettingsKey {
    const char* key;
    int VeltSettings::*field;
};

inline constexpr std::array<VeltSettingsKey, 11> kVeltSettingsKeys{{
    {"AudioStreams", &VeltSettings::audioStreams},
    {"AudioFormat", &VeltSettings::audioFormat},
    {"AudioBitrate", &VeltSettings::audioBitrate},
    {"VideoBitrate", &VeltSettings::videoBitrate},
    {"V-MAX", &VeltSettings::videoMax},
    {"Length", &VeltSettings::length},
    {"L-MAX", &VeltSettings::lengthMax},
    {"FPS", &VeltSettings::fps},
    {"FileSize", &VeltSettings::fileSize},
    {"S-MAX", &VeltSettings::fileSizeMax},
    {"LockButton", &VeltSettings::lockButton},
}};
