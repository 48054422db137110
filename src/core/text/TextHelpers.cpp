#include "core/text/TextHelpers.h"

namespace text {

QString padText(const QString& text, const QString& fill, int width, bool fillBefore)
{
    QString padding;
    if (!fill.isEmpty()) {
        while (padding.size() + text.size() < width) padding += fill;
    }
    return fillBefore ? padding + text : text + padding;
}

}  // namespace text
