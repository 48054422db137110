#include "core/text/TextHelpers.h"

#include <cctype>

namespace {

// One colour pair, read the way a "$"-prefixed integer text is read.
std::uint32_t HexPair(const QString& pair)
{
    bool ok = !pair.isEmpty();
    const std::uint32_t value = ok ? pair.toUInt(&ok, 16) : 0;
    // toUInt would also take a sign or blanks; a colour pair is digits only.
    for (const QChar c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            ok = false;
    }
    if (!ok) {
        throw ConvertError(
            QStringLiteral("'$%1' is not a valid integer value").arg(pair).toStdString());
    }
    return value;
}

}  // namespace

QString PadText(const QString& text, const QString& fill, int width, bool fillBefore)
{
    QString padding;
    if (!fill.isEmpty()) {
        while (padding.size() + text.size() < width) padding += fill;
    }
    return fillBefore ? padding + text : text + padding;
}

std::uint32_t HexToColor(const QString& hex)
{
    const std::uint32_t red = HexPair(hex.mid(0, 2));
    const std::uint32_t green = HexPair(hex.mid(2, 2));
    const std::uint32_t blue = HexPair(hex.mid(4, 2));
    return red + 256 * green + 65536 * blue;
}
