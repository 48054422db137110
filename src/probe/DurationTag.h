#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Matroska keeps the end of a track in its DURATION tag, "HH:MM:SS.nnnnnnnnn". A tag is text that
// any tool may leave stale (a cut or a remux that copies the old tags) or anyone may edit, while
// the segment's own duration is written by the muxer that wrote the clusters.

struct TrackTiming {
    std::int64_t start = 0;               // the track's first timestamp, microseconds
    std::optional<std::int64_t> segment;  // the segment's own duration, where the file states it
    std::int64_t frame = 0;               // one frame of the track, where known (else 0)
};

// The track's length by its tag: from its first timestamp to the tag's end. Nothing where the tag
// is malformed, ends before the track starts, or runs past the segment's end by more than a
// frame's rounding, since then it is not the track's length.
std::optional<std::int64_t> taggedLength(std::string_view tag, const TrackTiming& timing);
