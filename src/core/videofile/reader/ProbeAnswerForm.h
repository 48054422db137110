#pragma once

// What an answer of the file reader may hold, shared by the reader that prints it
// (src/probe/AnswerPrinter) and the calculator that parses it (ProbeAnswer): whatever the one
// prints the other accepts. Plain C++, no Qt: the reader links nothing but libav.

#include <cstdint>
#include <string_view>

namespace probeanswer {

inline constexpr std::string_view kHeader = "vantor-velt-probe 4";
// The answers of older readers, still read: version 3's video line did not tell a still picture
// from moving frames; version 2 told no stream's bytes.
inline constexpr std::string_view kHeaderVersion3 = "vantor-velt-probe 3";
inline constexpr std::string_view kHeaderVersion2 = "vantor-velt-probe 2";

// Plain decimal digits, at most this many: no sign, nothing near the edge of 64 bits.
inline constexpr int kMostDigits = 18;
inline constexpr std::int64_t kMostNumber = 999'999'999'999'999'999;
// More than any real file has: an answer with more is not believed.
inline constexpr int kMostChannels = 255;
inline constexpr int kMostAudioStreams = 256;
// The count of version 2's "subtitles" line.
inline constexpr int kMostSubtitles = 10'000;
// Version 3's "subtitle" lines, one a stream.
inline constexpr int kMostSubtitleStreams = 1'024;
// A picture's width or height in pixels.
inline constexpr int kMostPictureSide = 65'535;
inline constexpr std::size_t kMostCodecName = 32;
// Samples a second (DSD in its PCM form reaches 352,800) and samples a frame (FLAC's largest
// block is 65,535; PCM's frames are the container's blocks).
inline constexpr int kMostSampleRate = 10'000'000;
inline constexpr int kMostFrameSamples = 1 << 20;
// The reader's progress while it counts a file's packets, in thousandths of the file, printed on
// lines of their own before the answer.
inline constexpr std::string_view kProgressWord = "progress";
inline constexpr int kMostProgress = 1000;

// What the video line's frames are, as version 4 spells it: one picture (a cover stored as a
// video track of one frame) or moving frames.
inline constexpr std::string_view kStill = "still";
inline constexpr std::string_view kMoving = "moving";

// How a stream's bytes were known, as the answer spells it.
inline constexpr std::string_view kStated = "stated";
inline constexpr std::string_view kConstantBitrate = "constant-bitrate";
inline constexpr std::string_view kCounted = "counted";

// A codec's name as libavcodec spells them: "aac", "pcm_s16le", "eac3".
constexpr bool isCodecName(std::string_view word)
{
    if (word.empty() || word.size() > kMostCodecName) return false;
    for (const char c : word) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace probeanswer
