#include "probe/DurationTag.h"

namespace {

// Longer than any file: beyond it a tag is not read at all.
constexpr std::int64_t kMostHours = 100'000;
// Where the track's frame is not known: a frame at a low rate.
constexpr std::int64_t kUnknownFrame = 100'000;
// The segment's duration is stored in units of the timestamp scale, a millisecond by default.
constexpr std::int64_t kTimestampRounding = 1'000;

struct Digits {
    std::int64_t value = 0;
    std::size_t count = 0;
};

Digits digitsAt(std::string_view text, std::size_t& at, std::size_t most)
{
    Digits digits;
    while (at < text.size() && digits.count < most && text[at] >= '0' && text[at] <= '9') {
        digits.value = digits.value * 10 + (text[at] - '0');
        ++digits.count;
        ++at;
    }
    return digits;
}

// "H:MM:SS" with any number of hour digits and an optional fraction of up to nine digits.
std::optional<std::int64_t> tagMicroseconds(std::string_view tag)
{
    std::size_t at = 0;
    const Digits hours = digitsAt(tag, at, 6);
    if (hours.count == 0 || hours.value > kMostHours || at >= tag.size() || tag[at++] != ':')
        return std::nullopt;
    const Digits minutes = digitsAt(tag, at, 2);
    if (minutes.count != 2 || minutes.value >= 60 || at >= tag.size() || tag[at++] != ':')
        return std::nullopt;
    const Digits seconds = digitsAt(tag, at, 2);
    if (seconds.count != 2 || seconds.value >= 60) return std::nullopt;
    std::int64_t micro = 0;
    if (at < tag.size()) {
        if (tag[at++] != '.') return std::nullopt;
        const Digits fraction = digitsAt(tag, at, 9);
        if (fraction.count == 0 || at != tag.size()) return std::nullopt;
        micro = fraction.value;
        for (std::size_t i = fraction.count; i < 6; ++i) micro *= 10;
        for (std::size_t i = 6; i < fraction.count; ++i) micro /= 10;
    }
    return ((hours.value * 60 + minutes.value) * 60 + seconds.value) * 1'000'000 + micro;
}

}  // namespace

std::optional<std::int64_t> taggedLength(std::string_view tag, const TrackTiming& timing)
{
    const auto end = tagMicroseconds(tag);
    if (!end) return std::nullopt;
    if (timing.segment) {
        const std::int64_t frame = timing.frame > 0 ? timing.frame : kUnknownFrame;
        if (*end > *timing.segment + frame + kTimestampRounding) return std::nullopt;
    }
    const std::int64_t length = *end - (timing.start > 0 ? timing.start : 0);
    if (length <= 0) return std::nullopt;
    return length;
}
