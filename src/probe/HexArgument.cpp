#include "probe/HexArgument.h"

#include "core/text/HexDigit.h"

std::optional<std::string> bytesFromHex(std::string_view hex)
{
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = text::hexDigitValue(hex[i]);
        const int low = text::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        const int value = high * 16 + low;
        if (value == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}
