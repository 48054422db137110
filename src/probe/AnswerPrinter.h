#pragma once

// The file reader's answer, put into words: the one place that knows how an answer is printed.
// No libav here, so that the fuzz target of the answer's parser can check that whatever the
// reader prints is accepted. The form is described in main.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the reader found in a file, as the demuxer states it: any number at all, since a damaged
// file can make a demuxer state anything (a rescale that overflowed, a count of 19 digits).
// Durations are in microseconds; a value of 0 or less is one the file does not state.
struct ReaderRational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
};

struct ReaderVideo {
    std::int64_t duration = 0;
    ReaderRational averageRate;
    ReaderRational nominalRate;
    std::int64_t frames = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    ReaderRational sampleAspect;
    // One picture: a still image by the file's marks, one frame by its count, or a stream that
    // lasts no longer than a frame of its rate.
    bool still = false;
};

// How the reader knew a stream's bytes: the file's index or statistics tags state them, a
// constant-bitrate codec's bitrate × duration gives them, or every packet was read and summed.
enum class ReaderBytesSource { Unknown, Stated, ConstantBitrate, Counted };

struct ReaderBytes {
    std::int64_t bytes = 0;
    std::int64_t packets = 0;  // 0 where not known
    ReaderBytesSource source = ReaderBytesSource::Unknown;
};

struct ReaderAudio {
    std::string codec;
    std::int64_t channels = 0;
    std::int64_t bitrate = 0;
    std::int64_t duration = 0;
    std::int64_t sampleRate = 0;
    std::int64_t frameSamples = 0;
    ReaderBytes bytes;
};

struct ReaderSubtitle {
    std::string codec;
    ReaderBytes bytes;
};

struct ReaderFacts {
    std::int64_t sizeBytes = 0;
    std::int64_t bitrate = 0;
    std::int64_t containerDuration = 0;
    std::optional<ReaderVideo> video;
    std::vector<ReaderAudio> audio;  // in the file's order
    std::vector<ReaderSubtitle> subtitles;
};

struct PrintedAnswer {
    std::string text;  // the whole answer, from its first line to its last line feed
    int exitStatus = 0;
};

inline constexpr int kExitRefused = 2;

// A value the calculator would not take (negative, of more than 18 digits, more channels than any
// file has, a codec name of other letters) is printed as "-", unknown, and the rest of its line
// stands; bytes not known, or not believable, are "- - -" with their packets and source. The
// video line comes before the audio lines, and they before the subtitle lines, whatever the
// file's order. Of more audio or subtitle streams than any file has, the first are printed. A
// size no answer can state is a refusal.
PrintedAnswer factsAnswer(const ReaderFacts& facts);

// KIND one of missing, unreadable, folder, not-regular, empty, not-media, no-streams,
// memory-limit.
PrintedAnswer refusalAnswer(std::string_view kind);

// A line the reader prints before its answer while it counts a file's packets: how far through
// the file it is, in thousandths.
std::string progressLine(int permille);
