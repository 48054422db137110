// Enter in the calculator's number fields: it applies what was typed as leaving the field does,
// and the focus stays; what reads a field afterwards reads the number it shows.
#include "CalculatorFixture.h"

#include "support/VeltStates.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <ostream>

namespace {

struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const EnterKey& key, std::ostream* os)
{
    *os << key.name;
}

// The video bitrate is what a typed file size leaves of the total: it shows the size was taken.
VeltSettings VideoLocked()
{
    return State(1, 9, 22000, 3600, 703, Calculator::Video);
}

class FieldEnter : public CalculatorTest, public ::testing::WithParamInterface<EnterKey> {
  protected:
    void TypeAndPressEnter(NumberField* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, GetParam().key, GetParam().modifiers);
    }

    static QString Shown(const NumberField* field) { return field->text(); }
};

TEST_P(FieldEnter, AFileSizeIsAppliedAndTheFocusStays)
{
    Start(VideoLocked());
    const int videoBefore = ui.videoSlider->position();
    TypeAndPressEnter(ui.fileSizeField, "700");
    EXPECT_EQ(ui.fileSizeSlider->position(), 700);
    EXPECT_EQ(velt.calculator().position(Calculator::FileSize), 700);
    EXPECT_LT(ui.videoSlider->position(), videoBefore);  // recomputed for the smaller size
    EXPECT_TRUE(ui.fileSizeField->hasFocus());
    // Taken, and selected for the next entry, as a spin box does.
    EXPECT_EQ(ui.fileSizeField->selectedText(), "700");
    // The same as leaving the field would have given.
    Start(VideoLocked());
    TypeAndLeave(ui.fileSizeField, "700");
    EXPECT_EQ(ui.videoSlider->position(), velt.calculator().position(Calculator::Video));
}

TEST_P(FieldEnter, AVideoBitrateIsAppliedAndTheFocusStays)
{
    Start(State(1, 9, 22000, 3600, 703, Calculator::FileSize));
    TypeAndPressEnter(ui.videoField, "3.0000");
    EXPECT_EQ(ui.videoSlider->position(), 30000);
    EXPECT_EQ(Shown(ui.videoField), "3.0000");
    EXPECT_TRUE(ui.videoField->hasFocus());
    EXPECT_NE(ui.fileSizeSlider->position(), 703);  // the locked size follows
}

TEST_P(FieldEnter, AMalformedVideoBitrateIsRejectedAsLeavingRejectsIt)
{
    Start(State(1, 9, 22000, 3600, 703, Calculator::FileSize));
    TypeAndPressEnter(ui.videoField, "3.");
    EXPECT_TRUE(ui.videoField->text().isEmpty());
    EXPECT_EQ(ui.videoField->palette().color(QPalette::Base), QColor(0xBF, 0xBD, 0x0F));
    EXPECT_TRUE(ui.videoField->hasFocus());
}

TEST_P(FieldEnter, AFileSizeBeyondTheLimitShowsWhatIsInEffect)
{
    Start(VideoLocked());
    TypeAndPressEnter(ui.fileSizeField, "9999");
    EXPECT_EQ(ui.fileSizeSlider->position(), 703);
    EXPECT_EQ(Shown(ui.fileSizeField), "703");
}

INSTANTIATE_TEST_SUITE_P(Keys, FieldEnter,
                         ::testing::Values(EnterKey{"Return", Qt::Key_Return, Qt::NoModifier},
                                           EnterKey{"KeypadEnter", Qt::Key_Enter,
                                                    Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

class FieldReaders : public CalculatorTest {
  protected:
    ~FieldReaders() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    QMenu* OpenCopyMenu()
    {
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, ui.copyButton->mapToGlobal(at));
        QApplication::sendEvent(ui.copyButton, &request);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(FieldReaders, TheCopyMenuTakesAFileSizeStillBeingTyped)
{
    Start(VideoLocked());
    ui.fileSizeField->setFocus(Qt::TabFocusReason);
    ui.fileSizeField->selectAll();
    QTest::keyClicks(ui.fileSizeField, "700");
    ASSERT_NE(OpenCopyMenu(), nullptr);
    // The menu's numbers, and a plan added to it, are those of the 700 MB the field shows.
    EXPECT_EQ(velt.calculator().position(Calculator::FileSize), 700);
    EXPECT_EQ(ui.fileSizeField->text(), "700");
}

}  // namespace
