#include "core/videofile/listing/NaturalOrder.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Compares the digit runs that begin at a[i] and b[j] by value and moves both past them.
int compareNumbers(QByteArrayView a, qsizetype& i, QByteArrayView b, qsizetype& j)
{
    const auto run = [](QByteArrayView s, qsizetype& at) {
        while (at < s.size() && s[at] == '0') ++at;
        const qsizetype begin = at;
        while (at < s.size() && isDigit(s[at])) ++at;
        return s.sliced(begin, at - begin);
    };
    const QByteArrayView x = run(a, i);
    const QByteArrayView y = run(b, j);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

int compareNaturally(QByteArrayView a, QByteArrayView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            if (const int order = compareNumbers(a, i, b, j)) return order;
            continue;
        }
        const unsigned char x = folded(a[i++]);
        const unsigned char y = folded(b[j++]);
        if (x != y) return x < y ? -1 : 1;
    }
    return (a.size() - i > 0) - (b.size() - j > 0);
}

}  // namespace

bool naturalLess(QByteArrayView a, QByteArrayView b)
{
    if (const int order = compareNaturally(a, b)) return order < 0;
    return a.compare(b) < 0;
}
