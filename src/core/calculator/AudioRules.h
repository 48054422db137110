#pragma once

#include <array>

// The audio that shares the file: the items of the three audio lists and the per-stream bitrate
// they give. An item index of -1 stands for a list without a selection.
namespace AudioRules {

// "0 <MUTE>", "1 stream" … "9 streams": the item is the number of streams.
inline constexpr int kStreamItems = 10;

inline constexpr int kFormatMpeg = 0;
inline constexpr int kFormatPcm = 1;
inline constexpr int kFormatItems = 2;

// The bitrates of one MPEG stream the bitrate list offers, in kbps.
inline constexpr std::array kMpegKbps{64, 96, 112, 128, 160, 192, 224, 256, 320, 384};

// PCM has a fixed bitrate, and leaves less room for the video in a stream that must stay under
// 10 Mbps.
inline constexpr int kPcmKbps = 1536;
inline constexpr int kPcmVideoMaximum = 89500;

// The bitrate of one stream in kbps: the listed MPEG bitrate, PCM's fixed one, 0 without a
// format. MPEG without a bitrate item has no number to go by: ConvertError, as the empty text
// of a list without a selection is no integer.
int kbpsPerStream(int format, int bitrateItem);

}  // namespace AudioRules
