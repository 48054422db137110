#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

// Reads a settings value as a whole number: blanks around it, an optional '+' or '-', then
// decimal digits within the 32-bit signed range, or hexadecimal digits after "$", "x", "X", "0x"
// or "0X" whose value fits in 32 bits and is taken as a 32-bit pattern (FFFFFFFF is -1; a '-'
// negates the pattern). Nothing may follow the digits. Anything else gives no number.
std::optional<std::int32_t> parseIniInteger(QByteArrayView text);
