#pragma once

#include "core/calculator/Arithmetic.h"

// The calculator's units and the one place that converts between slider positions and
// quantities. Units count in powers of two: 1 Mbps is 2^20 bit/s, 1 MB is 2^20 bytes and 1 kbps
// is 1,024 bit/s. The file size is held in bits. Each formula keeps its order of operations as
// written: a position must come out the same to the bit wherever it is worked out, or a saved
// state would differ from run to run.
namespace Units {

inline constexpr double kMega = 1048576.0;  // 2^20

// The video slider counts in steps of 0.0001 Mbps.
inline constexpr int kVideoStepsPerMbps = 10000;

inline double videoBitsPerSecond(int position)
{
    return kMega * (position / static_cast<double>(kVideoStepsPerMbps));
}

// Truncated toward zero: the slider never shows more than the bitrate.
inline int videoPosition(double bitsPerSecond)
{
    return truncToInt(bitsPerSecond / kMega * kVideoStepsPerMbps);
}

// The length slider counts whole seconds.
inline double lengthSeconds(int position)
{
    return position;
}

// Rounded, halves to the even neighbour.
inline int lengthPosition(double seconds)
{
    return roundToInt(seconds);
}

// The file-size slider counts whole MB.
inline double fileSizeBits(int megabytes)
{
    return kMega * (megabytes * 8.0);
}

inline int fileSizePosition(double bits)
{
    return truncToInt(bits / 8 / kMega);
}

inline double audioBitsPerSecond(int streams, int kbpsPerStream)
{
    return 1024.0 * (streams * kbpsPerStream);
}

}  // namespace Units
