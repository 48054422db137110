#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct AVFormatContext;

struct PacketTotals {
    std::int64_t bytes = 0;
    std::int64_t packets = 0;
};

// Reads every packet of the open file to its end, without decoding one, and sums the bytes and
// packets of each stream `wanted` (indexed as the file's streams); the others are discarded, so
// that the demuxer skips what it can of them. `progress` gets 0 before the first packet, then
// how far through the file the reading is, in thousandths, each time that rises. Nothing where the
// reading ends on an error before the file's end: a count of part of a stream is no count of it.
std::optional<std::vector<PacketTotals>> countPackets(AVFormatContext* format,
                                                      const std::vector<bool>& wanted,
                                                      std::int64_t fileSize,
                                                      const std::function<void(int)>& progress);
