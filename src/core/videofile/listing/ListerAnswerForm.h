#pragma once

#include <string_view>

// The lister's answer (vantor-velt-list, src/lister/), as it prints it and the calculator reads
// it, one line each, every name in hexadecimal (the file system's bytes), every reason its
// UTF-8 in hexadecimal:
//   vantor-velt-list 1
//   named INDEX              the named file or folder of that index (from 0) is listed next
//   file NAME                a file to read
//   passed NAME REASON       a file passed over, and why
//   left COUNT               files beyond the limit (once, before the end)
//   end
// The lines of a listing come as it goes, so that its progress shows and a lister stuck in one
// folder still gives what it listed before it.
namespace listeranswer {

inline constexpr std::string_view kHeader = "vantor-velt-list 1";
inline constexpr std::string_view kNamed = "named";
inline constexpr std::string_view kFile = "file";
inline constexpr std::string_view kPassed = "passed";
inline constexpr std::string_view kLeft = "left";
inline constexpr std::string_view kEnd = "end";
// At most this many passed-over files are told: they fill a tooltip, not a report.
inline constexpr int kMostPassedOver = 10000;

}  // namespace listeranswer
