#include "core/videofile/listing/NaturalOrder.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct OrderCase {
    const char* before;
    const char* after;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << '"' << c.before << "\" < \"" << c.after << '"';
}

class NaturalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, PutsTheFirstBeforeTheSecond)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(naturalLess(c.before, c.after));
    EXPECT_FALSE(naturalLess(c.after, c.before));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NaturalOrder,
    testing::Values(OrderCase{"ep2.mkv", "ep10.mkv"}, OrderCase{"ep9", "ep10"},
                    OrderCase{"Season 1 ep 9",
                              "season 1 ep 10"},  // capitals fold before numbers count
                    OrderCase{"ep3.mkv", "Ep10.mkv"},
                    OrderCase{"Ep3.mkv", "ep3.mkv"},   // equal but for case: the plain bytes decide
                    OrderCase{"ep01.mkv", "ep1.mkv"},  // equal in value: the plain bytes decide
                    OrderCase{"ep002.mkv", "ep3.mkv"}, OrderCase{"ep", "ep1"},
                    OrderCase{"part1b", "part10a"}, OrderCase{"1x9", "1x10"},
                    // Longer than any integer: compared by their digits, not parsed.
                    OrderCase{"clip99999999999999999999", "clip100000000000000000000"},
                    OrderCase{"clip12345678901234567890", "clip12345678901234567891"},
                    OrderCase{"a\xff.mkv",
                              "a\xff"
                              "2.mkv"},  // bytes that are no UTF-8 take part as bytes
                    OrderCase{"z.mkv", "\xc3\xa9t\xc3\xa9.mkv"}));

TEST(NaturalOrderSort, ListsASeasonAsAPersonWould)
{
    QList<QByteArray> names{"ep10.mkv", "ep2.mkv", "Ep1.mkv",  "ep1.nfo",  "ep11.mkv",
                            "ep3.mkv",  "extras",  "ep20.mkv", "ep100.mkv"};
    std::sort(names.begin(), names.end(), naturalLess);
    const QList<QByteArray> expected{"Ep1.mkv",  "ep1.nfo",  "ep2.mkv",   "ep3.mkv", "ep10.mkv",
                                     "ep11.mkv", "ep20.mkv", "ep100.mkv", "extras"};
    EXPECT_EQ(names, expected);
}

TEST(NaturalOrderSort, EqualOnlyToItself)
{
    const QList<QByteArray> names{"ep1", "Ep1", "ep01", "EP001", "ep1 ", "ep1"};
    for (const QByteArray& a : names) {
        for (const QByteArray& b : names) {
            const bool equal = !naturalLess(a, b) && !naturalLess(b, a);
            EXPECT_EQ(equal, a == b) << a.constData() << " / " << b.constData();
        }
    }
}

}  // namespace
