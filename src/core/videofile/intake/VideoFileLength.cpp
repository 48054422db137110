#include "core/videofile/intake/VideoFileLength.h"

#include <algorithm>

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

}  // namespace

VideoFileLength lengthOf(const VideoFileFacts& facts)
{
    using Source = VideoFileLength::Source;
    if (facts.video) {
        if (facts.video->duration) return known(Source::Video, *facts.video->duration);
        if (facts.containerDuration) return known(Source::Container, *facts.containerDuration);
        return unknown(VideoFileLength::Missing::UnknownDuration);
    }
    if (facts.audio.isEmpty()) return unknown(VideoFileLength::Missing::NoStreams);
    qint64 longest = -1;
    for (const AudioStreamFacts& audio : facts.audio) {
        if (audio.duration) longest = std::max(longest, *audio.duration);
    }
    if (longest < 0 && facts.containerDuration) longest = *facts.containerDuration;
    if (longest < 0) return unknown(VideoFileLength::Missing::UnknownDuration);
    return known(Source::Audio, longest);
}
