#include "ui/about/StringListArray.h"

#include <gtest/gtest.h>

namespace {

TEST(StringListArrayTest, MakesCountPlusOneListsOfHundredEmptyTexts)
{
    for (int count : {0, 1, 5}) {
        StringListArray array(count);
        ASSERT_EQ(array.lists.size(), std::size_t(count + 1)) << "count " << count;
        for (const QStringList& list : array.lists) {
            ASSERT_EQ(list.size(), 100);
            for (const QString& text : list) EXPECT_TRUE(text.isEmpty());
        }
    }
}

TEST(StringListArrayTest, NegativeCountIsRefused)
{
    // By the count plus one rule, -1 would make an array without even list 0, which the fallback
    // needs.
    EXPECT_THROW(StringListArray(-1), std::invalid_argument);
}

TEST(StringListArrayTest, PutReplacesOnlyTheAddressedText)
{
    StringListArray array(5);
    array.setText(1, 7, QStringLiteral("Om"));
    EXPECT_EQ(array.text(1, 7), QStringLiteral("Om"));
    EXPECT_EQ(array.lists[1][7], QStringLiteral("Om"));
    EXPECT_TRUE(array.text(0, 7).isEmpty());
    EXPECT_TRUE(array.text(1, 6).isEmpty());
    EXPECT_TRUE(array.text(1, 8).isEmpty());
    EXPECT_EQ(array.lists[1].size(), 100);
}

TEST(StringListArrayTest, TextsWrittenThroughTheListsAreRead)
{
    StringListArray array(1);
    array.lists[0][99] = QStringLiteral("last");
    EXPECT_EQ(array.text(0, 99), QStringLiteral("last"));
    EXPECT_EQ(listArrayText(1, array, 99), QStringLiteral("last"));
}

// Each case fills text 7 of lists 0 and 1 in an array made with count 5. List 5 is therefore the
// last and still empty, and 6 is the first number past the end.
struct FallbackCase {
    const char* english;  // text 7 of list 0
    const char* swedish;  // text 7 of list 1
    int list;
    const char* expected;
};

class GetListArrayTextTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(GetListArrayTextTest, FallsBackToListZeroForAnEmptyText)
{
    const FallbackCase& c = GetParam();
    StringListArray array(5);
    array.setText(0, 7, QString::fromUtf8(c.english));
    array.setText(1, 7, QString::fromUtf8(c.swedish));
    EXPECT_EQ(listArrayText(c.list, array, 7), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetListArrayTextTest,
    ::testing::Values(FallbackCase{"About", "", 1, "About"},       // borrowed from list 0
                      FallbackCase{"About", "Om", 1, "Om"},        // own text wins
                      FallbackCase{"", "", 1, ""},                 // both empty
                      FallbackCase{"", "Om", 0, ""},               // list 0 never borrows
                      FallbackCase{"About", "Om", 0, "About"},     // list 0 reads its own
                      FallbackCase{"About", "", 5, "About"},       // an untouched list
                      FallbackCase{"Åäö", "", 1, "Åäö"},           // any text survives
                      FallbackCase{"About", "Om", 6, "About"},     // past the last list
                      FallbackCase{"About", "Om", -1, "About"}));  // before the first list

class ListIndexTest : public ::testing::TestWithParam<int> {};

TEST_P(ListIndexTest, TextNumberOutsideTheListRaisesTheIndexError)
{
    const int index = GetParam();
    StringListArray array(1);
    const std::string message = "List index out of bounds (" + std::to_string(index) + ")";
    try {
        listArrayText(1, array, index);
        FAIL() << "no error for text " << index;
    } catch (const ListIndexError& e) {
        EXPECT_EQ(e.what(), message);
    }
    EXPECT_THROW(array.text(0, index), ListIndexError);
    EXPECT_THROW(array.setText(0, index, QStringLiteral("x")), ListIndexError);
    // An unknown list reads as empty, but the fallback to list 0 still checks the number.
    EXPECT_THROW(listArrayText(9, array, index), ListIndexError);
}

// 100 is the first number past a fresh list of 100 texts.
INSTANTIATE_TEST_SUITE_P(Cases, ListIndexTest, ::testing::Values(100, -1, 1000));

TEST(StringListArrayTest, ListNumberOutsideTheArray)
{
    StringListArray array(1);
    EXPECT_TRUE(array.text(2, 0).isEmpty());
    EXPECT_TRUE(array.text(-1, 0).isEmpty());
    // A write has nowhere to go and must not vanish silently.
    EXPECT_THROW(array.setText(2, 0, QStringLiteral("x")), ListIndexError);
    EXPECT_THROW(array.setText(-1, 0, QStringLiteral("x")), ListIndexError);
}

TEST(StringListArrayTest, ListsAddedToByTheOwnerAreReadToTheirNewLength)
{
    StringListArray array(0);
    array.lists[0].append(QStringLiteral("extra"));
    EXPECT_EQ(array.text(0, 100), QStringLiteral("extra"));
    array.lists[0].removeLast();
    array.lists[0].removeLast();
    EXPECT_THROW(array.text(0, 99), ListIndexError);
}

}  // namespace
