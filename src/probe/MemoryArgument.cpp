#include "probe/MemoryArgument.h"

std::optional<std::uint64_t> memoryFromArgument(std::string_view mebibytes)
{
    // Four digits hold every value allowed; more could only overflow.
    if (mebibytes.empty() || mebibytes.size() > 4) return std::nullopt;
    std::uint64_t value = 0;
    for (const char digit : mebibytes) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + std::uint64_t(digit - '0');
    }
    const std::uint64_t bytes = value << 20;
    if (bytes < kReaderLeastMemory || bytes > kReaderMostMemory) return std::nullopt;
    return bytes;
}
