#include "probe/AnswerPrinter.h"

#include "core/videofile/ProbeAnswerForm.h"

#include <algorithm>

namespace {

using namespace probeanswer;

bool isStatable(std::int64_t value)
{
    return value >= 0 && value <= kMostNumber;
}

// A count or a duration: unknown at 0 or below, as the file leaves it.
std::string known(std::int64_t value)
{
    return value > 0 && isStatable(value) ? std::to_string(value) : "-";
}

std::string rate(const ReaderRational& r)
{
    if (r.numerator <= 0 || r.denominator <= 0 || !isStatable(r.numerator) ||
        !isStatable(r.denominator))
        return "-";
    return std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
}

std::string pictureSide(std::int64_t pixels)
{
    return pixels > 0 && pixels <= kMostPictureSide ? std::to_string(pixels) : "-";
}

std::string channels(std::int64_t count)
{
    return count > 0 && count <= kMostChannels ? std::to_string(count) : "-";
}

std::string codec(const std::string& name)
{
    return isCodecName(name) ? name : "-";
}

}  // namespace

PrintedAnswer factsAnswer(const ReaderFacts& facts)
{
    if (!isStatable(facts.sizeBytes)) return refusalAnswer("unreadable");
    std::string text(kHeader);
    text += "\nsize " + std::to_string(facts.sizeBytes) + "\n";
    text += "bitrate " + known(facts.bitrate) + "\n";
    text += "container " + known(facts.containerDuration) + "\n";
    if (const auto& video = facts.video) {
        text += "video " + known(video->duration) + " " + rate(video->averageRate) + " " +
                rate(video->nominalRate) + " " + known(video->frames) + " " +
                pictureSide(video->width) + " " + pictureSide(video->height) + " " +
                rate(video->sampleAspect) + "\n";
    }
    const std::size_t audioLines = std::min<std::size_t>(facts.audio.size(), kMostAudioStreams);
    for (std::size_t i = 0; i < audioLines; ++i) {
        const ReaderAudio& audio = facts.audio[i];
        text += "audio " + codec(audio.codec) + " " + channels(audio.channels) + " " +
                known(audio.bitrate) + " " + known(audio.duration) + "\n";
    }
    text += "subtitles " +
            std::to_string(std::clamp<std::int64_t>(facts.subtitles, 0, kMostSubtitles)) + "\n";
    text += "end\n";
    return {text, 0};
}

PrintedAnswer refusalAnswer(std::string_view kind)
{
    std::string text(kHeader);
    text += "\nerror ";
    text += kind;
    text += "\n";
    return {text, kExitRefused};
}
