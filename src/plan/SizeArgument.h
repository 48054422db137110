#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <variant>

// The planner's --size: whole bytes ("737280000"), or a number with a unit of powers of 1,000
// (k, M, G, T, P, E) or of 1,024 (Ki, Mi, Gi, Ti, Pi, Ei) and an optional B ("4.7GB", "4482MiB",
// "25MB"), or a medium's name from media() ("CD", "DVD-5", "fat32-file-limit"; letter case, spaces,
// dashes and underscores aside). A fraction of a byte is dropped, so a size is never exceeded.

// The largest size taken: 1 EB (10^18 bytes).
inline constexpr qint64 kLargestSizeBytes = 1'000'000'000'000'000'000;

struct SizeError {
    QString reason;  // "must be above 0 bytes", "is not a size", …
};

namespace planner {

std::variant<qint64, SizeError> parseSize(QByteArrayView text);

// What --size accepts, for the messages that refuse one.
QString acceptedSizes();

// `--size help`: each medium with its bytes, one a line, in the program's order.
QString mediaListText();

}  // namespace planner
