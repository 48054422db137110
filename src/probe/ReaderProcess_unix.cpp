#include "probe/ReaderProcess.h"

#include <sys/resource.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace

// The reader maps about 184 MiB with its libraries, and the largest good files tried (8K H.264)
// take it to 266 MiB, about half the least limit it is given (bench/probe_against_ffprobe.py
// measures it). AddressSanitizer reserves terabytes of address space for itself: its builds go
// without that limit.
void confineReader(int cpuSeconds, std::uint64_t memoryBytes)
{
    const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (!kAddressSanitizer) {
        const rlimit memory{rlim_t(memoryBytes), rlim_t(memoryBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
    }
}

std::vector<std::string> readerArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
