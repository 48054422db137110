#include "probe/NameHint.h"

#include <algorithm>

namespace {

// Longer than any ending a format is known by.
constexpr std::size_t kMostEnding = 8;

bool isEndingLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string nameHint(const std::string& path)
{
    // The last part of the name, after a slash or, as Windows writes them, a backslash.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string::npos) return {};
    const std::string ending = base.substr(dot + 1);
    if (ending.empty() || ending.size() > kMostEnding ||
        !std::all_of(ending.begin(), ending.end(), isEndingLetter))
        return {};
    return "file." + ending;
}
