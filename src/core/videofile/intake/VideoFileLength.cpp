#include "core/videofile/intake/VideoFileLength.h"

#include <optional>

namespace {

VideoFileLength known(VideoFileLength::Source source, qint64 duration)
{
    VideoFileLength length;
    if (duration <= 0) {
        length.missing = VideoFileLength::Missing::ZeroDuration;
        return length;
    }
    if (duration > VideoFileLength::kLongestBelievable) {
        length.missing = VideoFileLength::Missing::BeyondAnyVideo;
        length.duration = duration;
        return length;
    }
    length.source = source;
    length.duration = duration;
    return length;
}

VideoFileLength unknown(VideoFileLength::Missing why)
{
    VideoFileLength length;
    length.missing = why;
    return length;
}

std::optional<qint64> longestAudio(const VideoFileFacts& facts)
{
    std::optional<qint64> longest;
    for (const AudioStreamFacts& audio : facts.audio) {
        if (audio.duration && (!longest || *audio.duration > *longest)) longest = audio.duration;
    }
    return longest;
}

// A still picture lasts no time of its own: beside a longer container or audio, that is the
// file's length, the container's first, as ffprobe says it.
std::optional<VideoFileLength> besidePicture(const VideoFileFacts& facts)
{
    using Source = VideoFileLength::Source;
    const qint64 picture = facts.video->duration.value_or(0);
    if (facts.containerDuration && *facts.containerDuration > picture)
        return known(Source::Container, *facts.containerDuration);
    const std::optional<qint64> audio = longestAudio(facts);
    if (audio && *audio > picture) return known(Source::Audio, *audio);
    return std::nullopt;
}

}  // namespace

VideoFileLength lengthOf(const VideoFileFacts& facts)
{
    using Source = VideoFileLength::Source;
    if (facts.video && facts.video->still) {
        if (const auto length = besidePicture(facts)) return *length;
    }
    if (facts.video) {
        if (facts.video->duration) return known(Source::Video, *facts.video->duration);
        if (facts.containerDuration) return known(Source::Container, *facts.containerDuration);
        return unknown(VideoFileLength::Missing::UnknownDuration);
    }
    if (facts.audio.isEmpty()) return unknown(VideoFileLength::Missing::NoStreams);
    std::optional<qint64> longest = longestAudio(facts);
    if (!longest) longest = facts.containerDuration;
    if (!longest) return unknown(VideoFileLength::Missing::UnknownDuration);
    return known(Source::Audio, *longest);
}
