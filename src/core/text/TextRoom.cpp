#include "core/text/TextRoom.h"

namespace text {

QString elidedInMiddle(const QString& name, int characters)
{
    if (characters <= 0 || name.size() <= characters) return name;
    const QString ellipsis = QStringLiteral("…");
    qsizetype head = (characters - ellipsis.size() + 1) / 2;
    qsizetype tail = characters - ellipsis.size() - head;
    // Never half a character: a surrogate pair stays whole on its side of the cut.
    if (head > 0 && name.at(head - 1).isHighSurrogate()) --head;
    if (tail > 0 && name.at(name.size() - tail).isLowSurrogate()) --tail;
    return name.left(head) + ellipsis + name.right(tail);
}

}  // namespace text
