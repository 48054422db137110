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
// take it to 266 MiB, a quarter of the address-space limit (bench/probe_against_ffprobe.py
// measures it). AddressSanitizer reserves terabytes of address space for itself: its builds go
// without that limit.
void confineReader(int cpuSeconds)
{
    const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    constexpr rlim_t kMostAddressSpace = rlim_t{1} << 30;
    if (!kAddressSanitizer) {
        const rlimit memory{kMostAddressSpace, kMostAddressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
    }
}

std::vector<std::string> readerArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
