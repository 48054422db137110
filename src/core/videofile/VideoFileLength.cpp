#include "core/videofile/VideoFileLength.h"

#include <algorithm>

namespace {

VideoFileLength Known(VideoFileLength::Source source, qint64 duration)
{
    VideoFileLength length;
    if (duration <= 0) {
        length.missing = VideoFileLength::Missing::ZeroDuration;
        return length;
    }
    length.source = source;
    length.duration = duration;
    return length;
}

VideoFileLength Unknown(VideoFileLength::Missing why)
{
    VideoFileLength length;
    length.missing = why;
    return length;
}

}  // namespace

VideoFileLength LengthOf(const VideoFileFacts& facts)
{
    using Source = VideoFileLength::Source;
    if (facts.video) {
        if (facts.video->duration) return Known(Source::Video, *facts.video->duration);
        if (facts.containerDuration) return Known(Source::Container, *facts.containerDuration);
        return Unknown(VideoFileLength::Missing::UnknownDuration);
    }
    if (facts.audio.isEmpty()) return Unknown(VideoFileLength::Missing::NoStreams);
    qint64 longest = -1;
    for (const AudioStreamFacts& audio : facts.audio) {
        if (audio.duration) longest = std::max(longest, *audio.duration);
    }
    if (longest < 0 && facts.containerDuration) longest = *facts.containerDuration;
    if (longest < 0) return Unknown(VideoFileLength::Missing::UnknownDuration);
    return Known(Source::Audio, longest);
}
