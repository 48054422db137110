#pragma once

#include "core/encoder/ContainerModel.h"

// How ffmpeg's mpegts muxer packs the streams into transport packets: each video frame a PES of
// its own, audio frames gathered into PES of up to 2,930 payload bytes and 0.35 s (half of
// ffmpeg's -muxdelay 0.7), 184 payload bytes a packet and each PES's last packet padded.

inline constexpr int kTransportPayloadBytes = 184;
inline constexpr int kAudioPesPayloadBytes = 2930;
inline constexpr double kAudioPesLongestSeconds = 0.35;
inline constexpr int kVideoPesHeaderBytes = 19;  // start code, length, flags, PTS and DTS
inline constexpr int kAudioPesHeaderBytes = 14;  // PTS alone

// The packets a PES of `meanBytes` takes on average, its size taken as even over
// [0, 2 × meanBytes]: frames of one stream differ that much, so that the padding of the last
// packet is on average half a packet and small PES are counted whole.
double expectedTransportPackets(double meanBytes);

// The audio frames ffmpeg gathers into one PES.
int audioFramesPerPes(double frameBytes, double frameSeconds);

// The transport packets of the file's PES, with `videoExtra` and `audioExtra` bytes a frame
// added inside its PES besides its own.
double transportPackets(const MuxedFile& file, int videoExtra, int audioExtra);
