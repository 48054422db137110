#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Matroska's per-track statistics tags, as mkvmerge writes them and libavformat hands them on in
// the stream's metadata: NUMBER_OF_BYTES and NUMBER_OF_FRAMES, with the tag's language after a
// dash where it has one ("NUMBER_OF_BYTES-eng"). Tags are text any tool may leave stale or anyone
// may edit: the reader checks what they claim against the stream before it believes them.

struct TagEntry {
    std::string_view key;
    std::string_view value;
};

struct TrackStatistics {
    std::int64_t bytes = 0;
    std::int64_t frames = 0;  // 0 where no tag states them
};

// The track's bytes and frames by its tags: nothing where no NUMBER_OF_BYTES tag is there, where
// one is not a plain decimal number above 0, or where the languages' tags disagree.
std::optional<TrackStatistics> trackStatistics(const std::vector<TagEntry>& tags);

// Whether a count of frames can be that of a stream of this length whose frames each last
// `frame` (both in microseconds): within 2 % or two frames, whichever is more. A tag copied from
// another cut or another codec (1,536 samples a frame against 1,024) fails it.
bool framesFitLength(std::int64_t frames, std::int64_t frame, std::int64_t length);
