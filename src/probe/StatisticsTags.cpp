#include "probe/StatisticsTags.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kMostDigits = 18;

std::optional<std::int64_t> plainNumber(std::string_view text)
{
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The tag itself, or the tag of a language: "NAME" or "NAME-xxx".
bool isTag(std::string_view key, std::string_view name)
{
    if (key.substr(0, name.size()) != name) return false;
    return key.size() == name.size() || key[name.size()] == '-';
}

// The one value the tags of every language agree on; 0 for none; nothing where they disagree or
// one is no number.
std::optional<std::int64_t> agreedValue(const std::vector<TagEntry>& tags, std::string_view name)
{
    std::int64_t agreed = 0;
    for (const TagEntry& tag : tags) {
        if (!isTag(tag.key, name)) continue;
        const auto value = plainNumber(tag.value);
        if (!value || (agreed != 0 && *value != agreed)) return std::nullopt;
        agreed = *value;
    }
    return agreed;
}

}  // namespace

std::optional<TrackStatistics> trackStatistics(const std::vector<TagEntry>& tags)
{
    const auto bytes = agreedValue(tags, "NUMBER_OF_BYTES");
    const auto frames = agreedValue(tags, "NUMBER_OF_FRAMES");
    if (!bytes || *bytes <= 0 || !frames) return std::nullopt;
    return TrackStatistics{*bytes, *frames};
}

bool framesFitLength(std::int64_t frames, std::int64_t frame, std::int64_t length)
{
    if (frames <= 0 || frame <= 0 || length <= 0) return false;
    if (frames > std::numeric_limits<std::int64_t>::max() / frame) return false;
    const std::int64_t lasts = frames * frame;
    const std::int64_t tolerance = std::max(length / 50, 2 * frame);
    return lasts >= length - tolerance && lasts <= length + tolerance;
}
