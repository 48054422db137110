#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

// The error raised when a text that should hold a number does not.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Brings text up to at least `width` characters by adding whole copies of `fill` before it
// (fillBefore) or after it. The text is never shortened; an empty fill adds nothing.
QString PadText(const QString& text, const QString& fill, int width, bool fillBefore);

// A colour in the layout red + 256 * green + 65536 * blue, from the hexadecimal digits RRGGBB
// at the start of `hex` (characters after the sixth are ignored). Throws ConvertError when a
// pair is missing or holds something other than hexadecimal digits.
std::uint32_t HexToColor(const QString& hex);
