#pragma once

// The calculator's state as it is kept between runs (section "Velt" of the settings file),
// with the values of a first start.
struct VeltSettings {
    int AudioStreams = 1;  // item of the streams list; 0 is muted
    int AudioFormat = 0;   // 0 MPEG, 1 PCM
    int AudioBitrate = 9;  // item of the bitrate list: "384"
    int VideoBitrate = 45000;
    int VideoMax = 1;
    int Length = 3600;
    int LengthMax = 7200;
    int FPS = 25;
    int FileSize = 4096;
    int FileSizeMax = 5120;
    int LockButton = 0;
};
