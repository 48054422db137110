#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The most memory the reader may take: 1 GiB unless the calculator gives less with
// "--memory MIB", its share of the memory free for all the readers it runs at once.
constexpr std::uint64_t kReaderMostMemory = std::uint64_t{1} << 30;
// Below this the reader could not even map its own libraries (about 184 MiB).
constexpr std::uint64_t kReaderLeastMemory = std::uint64_t{256} << 20;

// The bytes of a --memory argument: a whole number of MiB in decimal digits alone (no sign, no
// blank, no unit), from kReaderLeastMemory to kReaderMostMemory. Nothing for anything else: the
// calculator never asks for more than the reader allows itself, and a limit that cannot be read
// is no limit to guess at.
std::optional<std::uint64_t> memoryFromArgument(std::string_view mebibytes);
