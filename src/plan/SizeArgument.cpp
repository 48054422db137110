#include "plan/SizeArgument.h"

#include "core/calculator/EncoderFigures.h"

#include <QByteArray>

#include <array>
#include <optional>

namespace planner {

namespace {

// A medium's name as it is matched: letters and digits only, lower case.
QByteArray foldedName(QByteArrayView name)
{
    QByteArray folded;
    for (const char c : name) {
        if (c == ' ' || c == '-' || c == '_') continue;
        folded += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return folded;
}

std::optional<qint64> mediumBytes(QByteArrayView text)
{
    const QByteArray wanted = foldedName(text);
    for (const Medium& medium : media()) {
        if (foldedName(medium.name) == wanted) return medium.capacityBytes;
    }
    return std::nullopt;
}

struct Unit {
    const char* name;
    qint64 bytes;
};

constexpr qint64 kKi = 1024;
constexpr std::array<Unit, 14> kUnits{{
    {"", 1},
    {"k", 1000},
    {"K", 1000},
    {"M", 1000LL * 1000},
    {"G", 1000LL * 1000 * 1000},
    {"T", 1000LL * 1000 * 1000 * 1000},
    {"P", 1000LL * 1000 * 1000 * 1000 * 1000},
    {"E", 1000LL * 1000 * 1000 * 1000 * 1000 * 1000},
    {"Ki", kKi},
    {"Mi", kKi* kKi},
    {"Gi", kKi* kKi* kKi},
    {"Ti", kKi* kKi* kKi* kKi},
    {"Pi", kKi* kKi* kKi* kKi* kKi},
    {"Ei", kKi* kKi* kKi* kKi* kKi* kKi},
}};

std::optional<qint64> unitBytes(QByteArrayView unit)
{
    if (unit.endsWith('B')) unit.chop(1);
    for (const Unit& u : kUnits) {
        if (unit == QByteArrayView(u.name)) return u.bytes;
    }
    return std::nullopt;
}

// Room for 19 digits times a unit of 2^60.
__extension__ typedef __int128 Wide;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::variant<qint64, SizeError> parseSize(QByteArrayView text)
{
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return SizeError{QStringLiteral("is empty")};
    if (const std::optional<qint64> medium = mediumBytes(trimmed)) return *medium;

    qsizetype at = 0;
    const bool negative = trimmed.front() == '-';
    if (negative || trimmed.front() == '+') ++at;
    // The number as digits and a count of them after the point: 4.7 is 47 and 1. Past 19
    // significant digits nothing below 1 EB is left to tell apart, so further ones only count
    // as zeros of the whole part (or are dropped after the point).
    Wide digits = 0;
    int significant = 0;
    int fractionDigits = 0;
    int wholeDigitsDropped = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < trimmed.size(); ++at) {
        const char c = trimmed[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (significant == 0 && c == '0') {
            if (point) ++fractionDigits;
            continue;
        }
        if (significant < 19) {
            digits = digits * 10 + (c - '0');
            ++significant;
            if (point) ++fractionDigits;
        } else if (!point) {
            ++wholeDigitsDropped;
        }
    }
    if (!anyDigit) return SizeError{QStringLiteral("is not a size")};
    const std::optional<qint64> unit = unitBytes(trimmed.sliced(at).trimmed());
    if (!unit) return SizeError{QStringLiteral("is not a size")};
    if (negative && digits != 0) return SizeError{QStringLiteral("is negative")};

    Wide bytes = digits * *unit;
    for (int i = 0; i < wholeDigitsDropped && bytes <= kLargestSizeBytes; ++i) bytes *= 10;
    for (int i = 0; i < fractionDigits; ++i) bytes /= 10;
    if (bytes > kLargestSizeBytes) return SizeError{QStringLiteral("is beyond 1 EB")};
    if (bytes <= 0) return SizeError{QStringLiteral("is not above 0 bytes")};
    return static_cast<qint64>(bytes);
}

QString acceptedSizes()
{
    return QStringLiteral(
        "give bytes, or a number with k, M, G, T, P, E (powers of 1,000) or Ki, Mi, Gi, Ti, Pi, "
        "Ei (powers of 1,024) and an optional B (\"4.7GB\", \"4482MiB\", \"25MB\"), at most 1 EB, "
        "or a "
        "medium's name (--size help lists them)");
}

QString mediaListText()
{
    qsizetype width = 0;
    for (const Medium& medium : media()) width = qMax(width, qsizetype(qstrlen(medium.name)));
    QString text;
    for (const Medium& medium : media()) {
        text += QString::fromUtf8(medium.name).leftJustified(width + 2) +
                QString::number(medium.capacityBytes) + QStringLiteral(" bytes\n");
    }
    return text;
}

}  // namespace planner
