#include "support/ErrorRecorder.h"
#include "support/UserPick.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// A slider with range 100..900 at 500 that logs the position seen by each moved().
class SliderTest : public ::testing::Test {
  protected:
    SliderTest()
    {
        bar.showRange(100, 900);
        bar.showPosition(500);
        bar.setLineSize(10);
        QObject::connect(&bar, &Slider::moved, &bar, [this] { seen.push_back(bar.position()); });
    }

    Slider bar;
    std::vector<int> seen;
};

// What the slider shows is set by code without running anything, also on a disabled slider
// (the locked section's).
TEST_F(SliderTest, ShowingARangeOrPositionRunsNothing)
{
    bar.setEnabled(false);
    bar.showPosition(800);
    EXPECT_EQ(bar.position(), 800);
    // Narrowing the range pulls the position from 800 to 700, which must stay as silent as a
    // direct write.
    bar.showRange(100, 700);
    EXPECT_EQ(bar.position(), 700);
    EXPECT_EQ(bar.maximum(), 700);
    EXPECT_TRUE(seen.empty());
}

// An accessibility client writes the value directly, not through the key and mouse events that Qt
// withholds from a disabled widget. The slider therefore has to refuse the write itself.
TEST_F(SliderTest, ADisabledSliderRefusesAScreenReadersMoveAndKeepsCodesLastWrite)
{
    bar.showPosition(700);
    bar.setEnabled(false);
    QAccessibleValueInterface* value =
        QAccessible::queryAccessibleInterface(&bar)->valueInterface();
    ASSERT_NE(value, nullptr);
    value->setCurrentValue(300);
    EXPECT_EQ(bar.position(), 700);
    EXPECT_TRUE(seen.empty());

    // Enabled again, the same write is the user's move.
    bar.setEnabled(true);
    value->setCurrentValue(300);
    EXPECT_EQ(bar.position(), 300);
    EXPECT_EQ(seen, (std::vector<int>{300}));
}

// Four keys give three entries, since a key that does not move the slider must not run the
// handler.
TEST_F(SliderTest, UserKeysRunTheHandlerForEachMove)
{
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_End);
    QTest::keyClick(&bar, Qt::Key_End);  // already at the end: no move
    EXPECT_EQ(seen, (std::vector<int>{510, 520, 900}));
}

TEST_F(SliderTest, AFailingHandlerOnAUserMoveIsReportedAndTheSliderGoesOn)
{
    ErrorRecorder errors;
    const QMetaObject::Connection failing = connectGuarded(&bar, &Slider::moved, &bar, [] {
        throw std::runtime_error("Floating point division by zero");
    });
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(errors.Messages(), QStringList{"Floating point division by zero."});
    EXPECT_EQ(bar.position(), 490);
    QObject::disconnect(failing);
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(bar.position(), 480);
    EXPECT_EQ(seen, (std::vector<int>{490, 480}));
}

TEST_F(SliderTest, ShowsNoTickMarks)
{
    EXPECT_EQ(bar.tickPosition(), QSlider::NoTicks);
}

class DropDownListTest : public ::testing::Test {
  protected:
    DropDownListTest()
    {
        list.setItems({"64", "96", "112"});
        QObject::connect(&list, &DropDownList::picked, &list, [this] { ++changes; });
    }

    DropDownList list;
    int changes = 0;
};

// A QComboBox selects its first item when items are added to an empty one, so setItems has to undo
// that.
TEST_F(DropDownListTest, StartsWithoutSelection)
{
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.selectedText(), QString());
}

TEST_F(DropDownListTest, SelectionsByCodeRunNothingAndOutOfRangeMeansNone)
{
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(list.selectedText(), "112");
    list.setItemIndex(3);
    EXPECT_EQ(list.itemIndex(), -1);
    // Selects a valid item again, so that the -1 expected next comes from the -5 and is not left
    // over from the call before.
    list.setItemIndex(1);
    list.setItemIndex(-5);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(DropDownListTest, AUserPickRunsTheHandler)
{
    list.setItemIndex(0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(changes, 1);
}

// Every way a user picks, from item 1 of three: the item picked, and the handler runs once also
// when that is the item selected already.
enum class PickWay { DropDown, KeyDown, KeyUp, WheelDown, WheelUp };

struct PickCase {
    const char* name;
    PickWay way;
    int dropDownItem;  // for PickWay::DropDown
    int picked;
};

class DropDownListPickTest : public DropDownListTest,
                             public ::testing::WithParamInterface<PickCase> {};

TEST_P(DropDownListPickTest, EveryPickRunsTheHandlerOnce)
{
    const PickCase& c = GetParam();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.setItemIndex(1);
    list.setFocus();
    const QPoint centre = list.rect().center();
    switch (c.way) {
        case PickWay::DropDown:
            PickInDropDown(&list, c.dropDownItem);
            break;
        case PickWay::KeyDown:
            QTest::keyClick(&list, Qt::Key_Down);
            break;
        case PickWay::KeyUp:
            QTest::keyClick(&list, Qt::Key_Up);
            break;
        case PickWay::WheelDown:
        case PickWay::WheelUp: {
            const int delta = c.way == PickWay::WheelDown ? -120 : 120;
            QWheelEvent wheel(centre, list.mapToGlobal(centre), {}, {0, delta}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&list, &wheel);
            break;
        }
    }
    EXPECT_EQ(list.itemIndex(), c.picked);
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, DropDownListPickTest,
                         ::testing::Values(PickCase{"DropDownAnotherItem", PickWay::DropDown, 2, 2},
                                           PickCase{"DropDownTheSameItem", PickWay::DropDown, 1, 1},
                                           PickCase{"KeyDown", PickWay::KeyDown, 0, 2},
                                           PickCase{"KeyUp", PickWay::KeyUp, 0, 0},
                                           PickCase{"WheelDown", PickWay::WheelDown, 0, 2},
                                           PickCase{"WheelUp", PickWay::WheelUp, 0, 0}),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                             return info.param.name;
                         });

TEST_F(DropDownListTest, AKeyAtTheEndOfTheListPicksNothing)
{
    list.setItemIndex(2);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(changes, 0);
}

TEST_F(DropDownListTest, CannotBeTypedInto)
{
    EXPECT_FALSE(list.isEditable());
}

TEST(TimePickerTest, SettingTheTimeByCodeRunsNothingAndUserEditsDo)
{
    TimePicker picker;
    int changes = 0;
    QObject::connect(&picker, &TimePicker::edited, &picker, [&] { ++changes; });
    picker.setSecondsOfDay(3600);
    EXPECT_EQ(picker.time(), QTime(1, 0, 0));
    EXPECT_EQ(picker.secondsOfDay(), 3600);
    EXPECT_EQ(picker.text(), "01:00:00");
    EXPECT_EQ(changes, 0);

    picker.setFocus();
    picker.setCurrentSection(QDateTimeEdit::SecondSection);
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.secondsOfDay(), 3601);
    EXPECT_EQ(changes, 1);
}

// 86411 s are one day and 11 s. A QTime cannot hold a full day, so only the remainder is kept.
TEST(TimePickerTest, ADayOrMoreWrapsRound)
{
    TimePicker picker;
    picker.setSecondsOfDay(86400 + 11);
    EXPECT_EQ(picker.secondsOfDay(), 11);
}

}  // namespace
