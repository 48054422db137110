#include "core/settings/IniNumber.h"

#include "core/settings/IniText.h"
#include "core/text/HexDigit.h"

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the hexadecimal prefix at the start of `text`, 0 when there is none. A lone
// "0" is a decimal number, so "0x" counts only with its 'x'.
qsizetype hexPrefixLength(QByteArrayView text)
{
    if (text.startsWith('$') || text.startsWith('x') || text.startsWith('X')) return 1;
    if (text.startsWith("0x") || text.startsWith("0X")) return 2;
    return 0;
}

std::optional<std::uint32_t> parseHexPattern(QByteArrayView digits)
{
    if (digits.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = text::hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> parseDecimal(QByteArrayView digits, bool negative)
{
    if (digits.isEmpty()) return std::nullopt;
    // The magnitude may reach 2^31 only for a negative number.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        if (!isDecimalDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

}  // namespace

std::optional<std::int32_t> parseIniInteger(QByteArrayView text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.front() == '-';
        text = text.sliced(1);
    }
    if (const qsizetype prefix = hexPrefixLength(text); prefix > 0) {
        const std::optional<std::uint32_t> pattern = parseHexPattern(text.sliced(prefix));
        if (!pattern) return std::nullopt;
        // Negation works on the pattern, so "-$80000000" stays the lowest number.
        const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }
    return parseDecimal(text, negative);
}
