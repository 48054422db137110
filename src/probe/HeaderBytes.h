#pragma once

#include "probe/AnswerPrinter.h"

#include <cstdint>

struct AVFormatContext;
struct AVStream;
struct AVCodecParameters;

// What a file's headers tell of one stream's own bytes, without reading its packets: the
// demuxer's index where it holds every packet of the stream (MP4's and MOV's sample tables, AVI's
// index), Matroska's statistics tags where they fit the stream, or a constant-bitrate codec's
// bitrate × the stream's length. Unknown otherwise.

// Samples a frame of an audio stream: the codec's parameters where they state it, else the
// codec's fixed frame (AAC 1,024, MP3 and MP2 1,152, AC-3 and E-AC-3 1,536, DTS 512, Opus 20 ms at
// its 48 kHz); 0 where its frames vary.
std::int64_t frameSamples(const AVCodecParameters* codec);

// `length` is the stream's length in microseconds as the reader took it (0 where not known).
ReaderBytes headerBytes(const AVFormatContext* format, const AVStream* stream,
                        std::int64_t fileSize, std::int64_t length);
