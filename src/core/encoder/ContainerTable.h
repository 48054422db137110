#pragma once

#include "core/encoder/Container.h"

#include <QStringView>

#include <array>

// The audio codecs whose framing the muxers' coefficients tell apart; any other counts as the
// dearest of them.
enum class AudioFraming { Aac, Mp3, Ac3, Opus, Other };
inline constexpr std::size_t kAudioFramings = 5;

namespace encoder {

AudioFraming audioFramingOf(QStringView codec);

}  // namespace encoder

// The muxers' coefficients as bench/container_overhead.py measured them (ContainerTable.cpp).
// For MPEG-TS and M2TS the packetisation and the tables (PAT, PMT, SDT) are computed
// (TransportPackets.cpp); the table holds what they leave.
struct ContainerCoefficients {
    double fixedBytes;     // headers, index, cues; raised to cover every measured file
    double perVideoFrame;  // block headers, sample tables, index entries
    double perSecond;      // clusters, cues
    // The same as perVideoFrame for each audio packet, by AudioFraming; subtitle packets count
    // as Other, which is the dearest of the codecs measured in the container.
    std::array<double, kAudioFramings> perAudioPacket;
    // MP4 and MOV: each chunk (a run of one stream's packets between the others', an entry in
    // the chunk offsets) and each change of the chunks' length from one to the next (an entry
    // in the sample-to-chunk table).
    double perChunk;
    double perChunkChange;
    int videoPesExtra;  // MPEG-TS: bytes a video frame brings into its PES besides its own
};

namespace encoder {

const ContainerCoefficients& containerCoefficients(Container container);

}  // namespace encoder
