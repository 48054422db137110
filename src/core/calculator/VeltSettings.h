#pragma once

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
