#pragma once

// A hexadecimal digit's value, of either case: the settings file's hexadecimal numbers and the
// file reader's --hex argument read their digits alike. Plain C++, no Qt: the reader links
// nothing but libav.

namespace text {

// -1 for a character that is no hexadecimal digit.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace text
