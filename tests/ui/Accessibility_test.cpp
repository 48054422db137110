// What a screen reader learns about the calculator's controls: names that say what each is, the
// lock as a pressed state, lists tied to their captions, counts with their units.
#include "CalculatorFixture.h"

#include <QAccessible>

#include <vector>

namespace {

// Fetches the object that assistive tools query, so the tests judge what is exposed rather than
// the widget's own properties. Qt keeps the interface in its cache, so callers must not delete it.
// The expectation is the non-fatal kind because a fatal assertion can't be used in a function that
// returns a value.
QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(accessible, nullptr) << object->objectName().toStdString();
    return accessible;
}

// Asks the interface and not the widget's accessibleName property, so a name that Qt derives from
// a caption or buddy counts as well.
QString Name(QObject* object)
{
    return Accessible(object)->text(QAccessible::Name);
}

// The objects that label `object` ("labelled by").
std::vector<QObject*> Labels(QObject* object)
{
    std::vector<QObject*> labels;
    // The Label filter asks for relations in which the other object labels this one, so the
    // relation part of each pair needs no second look.
    for (const auto& [other, relation] : Accessible(object)->relations(QAccessible::Label)) {
        labels.push_back(other->object());
    }
    return labels;
}

using AccessibilityTest = CalculatorTest;

TEST_F(AccessibilityTest, LockButtonsAreTogglesNamedAfterTheirSections)
{
    Start(Muted());
    const std::pair<QPushButton*, const char*> buttons[] = {{ui.videoLock, "Lock video bitrate"},
                                                            {ui.lengthLock, "Lock length"},
                                                            {ui.fileSizeLock, "Lock file size"}};
    for (const auto& [button, name] : buttons) {
        EXPECT_EQ(Name(button), name);
        EXPECT_EQ(Accessible(button)->role(), QAccessible::Button);
        EXPECT_TRUE(Accessible(button)->state().checkable) << name;
        EXPECT_FALSE(Accessible(button)->state().checked) << name;
        EXPECT_FALSE(Accessible(button)->state().pressed) << name;
        // The caption a sighted user sees is unchanged.
        EXPECT_EQ(button->text(), "?");
    }
}

TEST_F(AccessibilityTest, OnlyTheLockedSectionsButtonIsChecked)
{
    Start(Muted());

    QTest::mouseClick(ui.fileSizeLock, Qt::LeftButton);
    EXPECT_TRUE(Accessible(ui.fileSizeLock)->state().checked);
    // Pressed too: what a screen reader announces for a toggle button that is on.
    EXPECT_TRUE(Accessible(ui.fileSizeLock)->state().pressed);
    EXPECT_FALSE(Accessible(ui.videoLock)->state().checked);

    // Moving the lock: one button is released, the other pressed.
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    EXPECT_TRUE(Accessible(ui.videoLock)->state().checked);
    EXPECT_FALSE(Accessible(ui.fileSizeLock)->state().checked);
    EXPECT_FALSE(Accessible(ui.lengthLock)->state().checked);

    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    for (QPushButton* button : {ui.videoLock, ui.lengthLock, ui.fileSizeLock}) {
        EXPECT_FALSE(Accessible(button)->state().checked) << button->objectName().toStdString();
    }
}

TEST_F(AccessibilityTest, PressActionLocksLikeAClickAndIsGoneWhileDisabled)
{
    Start(Muted());
    QAccessibleActionInterface* actions = Accessible(ui.fileSizeLock)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(velt.calculator().lock(), Calculator::FileSize);
    EXPECT_EQ(ui.fileSizeLock->text(), "=");

    ui.fileSizeLock->setEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(velt.calculator().lock(), Calculator::FileSize);
}

TEST_F(AccessibilityTest, EveryListIsLabelledByItsCaption)
{
    const std::pair<DropDownList*, Label*> lists[] = {{ui.audioStreamsList, ui.audioStreamsCaption},
                                                      {ui.audioFormatList, ui.audioFormatCaption},
                                                      {ui.audioBitrateList, ui.audioBitrateCaption},
                                                      {ui.videoMaxList, ui.videoMaxCaption},
                                                      {ui.lengthMaxList, ui.lengthMaxCaption},
                                                      {ui.fileSizeMaxList, ui.fileSizeMaxCaption},
                                                      {ui.fpsList, ui.fpsCaption}};
    for (const auto& [list, caption] : lists) {
        EXPECT_EQ(Labels(list), std::vector<QObject*>{caption}) << list->objectName().toStdString();
    }
}

// A slider position in seconds and a frame rate, with the full names expected for the two count
// labels, unit and full stop included.
struct CountCase {
    int seconds;
    int fps;
    const char* secondsName;
    const char* framesName;
};

class LengthCounts : public CalculatorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LengthCounts, AreNamedWithTheirNumbersAndFollowTheSlider)
{
    VeltSettings s = Muted();
    s.fps = GetParam().fps;
    Start(s);
    UserMoves(ui.lengthSlider, GetParam().seconds);
    EXPECT_EQ(Name(ui.secondsText), GetParam().secondsName);
    EXPECT_EQ(Name(ui.framesText), GetParam().framesName);
}

// Frames are seconds times frame rate: 3600 x 25 = 90000 and 61 x 30 = 1830. The case of one
// second needs the singular "second" while its 15 frames stay plural.
INSTANTIATE_TEST_SUITE_P(Cases, LengthCounts,
                         ::testing::Values(CountCase{3600, 25, "3600 seconds.", "90000 frames."},
                                           CountCase{1, 15, "1 second.", "15 frames."},
                                           CountCase{61, 30, "61 seconds.", "1830 frames."}));

TEST_F(AccessibilityTest, SliderValuesFollowTheCalculation)
{
    VeltSettings s = Muted();
    s.lockButton = Calculator::FileSize;
    Start(s);
    QAccessibleValueInterface* video = Accessible(ui.videoSlider)->valueInterface();
    QAccessibleValueInterface* size = Accessible(ui.fileSizeSlider)->valueInterface();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(size, nullptr);
    UserMoves(ui.lengthSlider, 3600);

    // A screen reader's own change of the video slider recalculates the locked file size.
    video->setCurrentValue(15000);
    EXPECT_EQ(video->currentValue().toInt(), 15000);
    EXPECT_EQ(size->currentValue().toInt(), 675);
    EXPECT_EQ(ui.fileSizeSlider->position(), 675);
}

}  // namespace
