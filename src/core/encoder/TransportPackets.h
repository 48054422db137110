#pragma once

#include "core/encoder/ContainerModel.h"
#include "core/encoder/ContainerTable.h"

// How ffmpeg's mpegts muxer packs the streams into transport packets: each video frame a PES of
// its own, audio frames gathered into PES of up to 2,930 payload bytes and 0.35 s (half of
// ffmpeg's -muxdelay 0.7; Opus 0.1 s, as measured), 184 payload bytes a packet and each PES's
// last packet padded.

inline constexpr int kTransportPayloadBytes = 184;
inline constexpr int kAudioPesPayloadBytes = 2930;
// A PES's header with its first packet's adaptation field: for video the start code, length,
// flags, PTS and DTS (19) and the PCR (8); for audio PTS alone (14) and the random access flag (2).
inline constexpr int kVideoPesHeaderBytes = 27;
inline constexpr int kAudioPesHeaderBytes = 16;
// How far the PES of one stream differ from their mean, as a fraction of it: a video frame's
// size anywhere from nothing to twice the mean (key frames against the others), so that the
// padding of the last packet comes to half a packet on average.
inline constexpr double kVideoPesSpread = 1.0;
// The PAT and the PMT (a packet each) come again after 0.1 s, the SDT after 0.5 s.
inline constexpr double kPatSeconds = 0.1;
inline constexpr double kSdtSeconds = 0.5;

namespace encoder {

// The packets a PES of `meanBytes` takes on average, its size taken as even over
// [meanBytes × (1 - spread), meanBytes × (1 + spread)].
double expectedTransportPackets(double meanBytes, double spread);

// The bytes the muxer adds to each audio frame inside its PES: the ADTS header of AAC, the
// control header of Opus.
int audioFrameHeaderBytes(AudioFraming framing, double frameBytes);
// The longest span of audio frames the muxer gathers into one PES.
double audioPesLongestSeconds(AudioFraming framing);
// The audio frames ffmpeg gathers into one PES, `frameBytes` with its header.
int audioFramesPerPes(double frameBytes, double frameSeconds, double longestSeconds);

// The PAT, PMT and SDT packets over `seconds` of a file of `videoFrames` frames.
double tablePackets(double seconds, qint64 videoFrames);

// The transport packets of the file's PES and tables, with `videoExtra` bytes a video frame
// brings into its PES besides its own.
double transportPackets(const MuxedFile& file, int videoExtra);

}  // namespace encoder
