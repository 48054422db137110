// Provisional figures until bench/container_overhead.py writes this file from its measurements.
#include "core/encoder/ContainerTable.h"

const ContainerCoefficients& containerCoefficients(Container container)
{
    // fixed, a video frame, an audio or subtitle packet, a second, in a video PES, in an audio PES
    static const std::array<ContainerCoefficients, 7> table{{
        {1500, 8.00, 8.00, 0.0, 0, 0},      // Matroska
        {1500, 8.00, 8.00, 0.0, 0, 0},      // WebM
        {8000, 10.00, 10.00, 0.0, 0, 0},    // Mp4
        {8000, 10.00, 10.00, 0.0, 0, 0},    // Mov
        {11000, 25.00, 25.00, 0.0, 0, 0},   // Avi
        {4000, 0.00, 0.00, 4500.0, 30, 7},  // MpegTs
        {4000, 0.00, 0.00, 4500.0, 30, 7},  // M2ts
    }};
    return table.at(static_cast<std::size_t>(container));
}
