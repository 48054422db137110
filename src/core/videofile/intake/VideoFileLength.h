#pragma once

#include "core/videofile/reader/VideoFileFacts.h"

// Which of a file's durations stands for its length: the first video stream's, the container's
// where that stream states none, and for a file without video the longest audio stream's. A
// still picture as the video (a cover stored as a video track of one frame) is no length where
// the container or the audio lasts longer: theirs is, the container's first. A
// length beyond any real video is no length: a damaged file or a hand-edited tag states it.
struct VideoFileLength {
    enum class Source { Video, Container, Audio, None };
    // Why a file gives no length.
    enum class Missing { Nothing, NoStreams, UnknownDuration, ZeroDuration, BeyondAnyVideo };

    // Longer than any real video: more than 1,000 hours.
    static constexpr qint64 kLongestBelievable = 1000LL * 3600 * 1'000'000;

    Source source = Source::None;
    Missing missing = Missing::Nothing;
    // Microseconds: the length, or for BeyondAnyVideo the length the file claims.
    qint64 duration = 0;

    bool isKnown() const { return source != Source::None; }
    // Whole seconds, rounded up: a bitrate computed for a size never overshoots the size.
    qint64 seconds() const { return (duration + 999'999) / 1'000'000; }
};

VideoFileLength lengthOf(const VideoFileFacts& facts);
