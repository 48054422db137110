#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file name's bytes from the reader's --hex argument: two hexadecimal digits a byte, of
// either case, and nothing else (no sign, no blank, no "0x"). Nothing for anything else, an empty
// argument, or a NUL byte, which no file name can hold.
std::optional<std::string> bytesFromHex(std::string_view hex);
