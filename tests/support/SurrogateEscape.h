#pragma once

#include <QByteArray>
#include <QString>

// What Python's os.fsencode() makes of a file name held with "surrogateescape": UTF-8, and each
// lone surrogate U+DC80–U+DCFF the byte it stands for. The tests read the planner's names back
// with it as a script would.
inline QByteArray fsEncode(const QString& text)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text.at(at).unicode();
        if (text.at(at).isHighSurrogate() && at + 1 < text.size()) {
            bytes += text.mid(at, 2).toUtf8();
            ++at;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes += char(unit - 0xDC00);
        } else {
            bytes += QString(text.at(at)).toUtf8();
        }
    }
    return bytes;
}
