#include "probe/AnswerPrinter.h"

#include "core/videofile/reader/ProbeAnswerForm.h"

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

std::string bounded(std::int64_t value, std::int64_t most)
{
    return value > 0 && value <= most ? std::to_string(value) : "-";
}

std::string_view sourceWord(ReaderBytesSource source)
{
    switch (source) {
        case ReaderBytesSource::Stated:
            return kStated;
        case ReaderBytesSource::ConstantBitrate:
            return kConstantBitrate;
        case ReaderBytesSource::Counted:
            return kCounted;
        case ReaderBytesSource::Unknown:
            break;
    }
    return "-";
}

// BYTES PACKETS SOURCE; all three unknown where the bytes or their source are.
std::string bytes(const ReaderBytes& b)
{
    if (b.source == ReaderBytesSource::Unknown || b.bytes <= 0 || !isStatable(b.bytes))
        return "- - -";
    return std::to_string(b.bytes) + " " + known(b.packets) + " " +
           std::string(sourceWord(b.source));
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
                rate(video->sampleAspect) + " " + std::string(video->still ? kStill : kMoving) +
                "\n";
    }
    const std::size_t audioLines = std::min<std::size_t>(facts.audio.size(), kMostAudioStreams);
    for (std::size_t i = 0; i < audioLines; ++i) {
        const ReaderAudio& audio = facts.audio[i];
        text += "audio " + codec(audio.codec) + " " + channels(audio.channels) + " " +
                known(audio.bitrate) + " " + known(audio.duration) + " " +
                bounded(audio.sampleRate, kMostSampleRate) + " " +
                bounded(audio.frameSamples, kMostFrameSamples) + " " + bytes(audio.bytes) + "\n";
    }
    const std::size_t subtitleLines =
        std::min<std::size_t>(facts.subtitles.size(), kMostSubtitleStreams);
    for (std::size_t i = 0; i < subtitleLines; ++i) {
        const ReaderSubtitle& subtitle = facts.subtitles[i];
        text += "subtitle " + codec(subtitle.codec) + " " + bytes(subtitle.bytes) + "\n";
    }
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

std::string progressLine(int permille)
{
    return std::string(kProgressWord) + " " +
           std::to_string(std::clamp(permille, 0, kMostProgress)) + "\n";
}
