#include "ui/controls/NumberField.h"
#include "support/ErrorRecorder.h"
#include "ui/controls/Label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An active window with a number field and a second field to move the focus to, counting the
// field's changes.
class NumberFieldTest : public ::testing::Test {
  protected:
    NumberFieldTest()
    {
        owner.resize(400, 200);
        auto* editor = new NumberField(&owner);
        editor->setObjectName(QStringLiteral("field"));
        QObject::connect(editor, &NumberField::changed, editor, [this] { ++changes; });
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 150, 80, 21);
        owner.show();
        owner.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
    }

    NumberField* Field() { return owner.findChild<NumberField*>(QStringLiteral("field")); }
    QToolButton* Arrow(const char* name)
    {
        return Field()->upDown()->findChild<QToolButton*>(QLatin1String(name));
    }
    // Gives the editor the focus the way a user does, from the other field.
    void TabIn()
    {
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(Field()->hasFocus());
    }
    void TabOut()
    {
        QTest::keyClick(Field(), Qt::Key_Tab);
        ASSERT_TRUE(other->hasFocus());
    }
    void Retype(const QString& text)
    {
        Field()->selectAll();
        QTest::keyClick(Field(), Qt::Key_Backspace);
        QTest::keyClicks(Field(), text);
    }

    // Replaces the field by one whose key filter is `filter`.
    void UseKeyFilter(std::function<void(QChar& key)> filter)
    {
        delete Field();
        auto* field = new KeyFilterField(&owner, std::move(filter));
        field->setObjectName(QStringLiteral("field"));
    }

    // A field with a key filter of its own instead of the number filter.
    class KeyFilterField : public NumberField {
      public:
        KeyFilterField(QWidget* owner, std::function<void(QChar& key)> filter)
            : NumberField(owner), m_filter(std::move(filter))
        {}

      protected:
        void filterKey(QChar& key) override { m_filter(key); }

      private:
        std::function<void(QChar& key)> m_filter;
    };

    QWidget owner;
    QLineEdit* other = new QLineEdit(&owner);
    int changes = 0;
};

TEST_F(NumberFieldTest, ANewEditorShowsZeroWithItsArrowsBesideItAndAnEmptyTitle)
{
    NumberField* nse = Field();
    EXPECT_EQ(nse->size(), QSize(121, 21));
    EXPECT_EQ(nse->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(nse->text(), QStringLiteral("0"));
    EXPECT_EQ(nse->maxTypedLength(), 10);
    EXPECT_FALSE(nse->allowsDecimalComma() || nse->allowsDecimalPoint() || nse->allowsNegative());
    EXPECT_EQ(nse->upDown()->parentWidget(), &owner);
    EXPECT_EQ(nse->title()->parentWidget(), &owner);
    EXPECT_EQ(nse->upDown()->associate(), nse);
    EXPECT_EQ(nse->upDown()->geometry(), QRect(121, 0, 15, 21));
    EXPECT_EQ(nse->title()->text(), QString());
    EXPECT_FALSE(nse->title()->autoFillBackground());
    EXPECT_EQ(changes, 0);
}

TEST_F(NumberFieldTest, TypingStopsAtTenCharactersButCodeMayAssignMore)
{
    Retype(QStringLiteral("123456789012"));
    EXPECT_EQ(Field()->text(), QStringLiteral("1234567890"));

    Field()->setText(QStringLiteral("123456789012"));
    EXPECT_EQ(Field()->text(), QStringLiteral("123456789012"));
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClicks(Field(), QStringLiteral("3"));
    EXPECT_EQ(Field()->text(), QStringLiteral("123456789012"));
    QTest::keyClick(Field(), Qt::Key_Backspace);  // deleting still works
    EXPECT_EQ(Field()->text(), QStringLiteral("12345678901"));

    Field()->setMaxTypedLength(0);  // no limit
    QTest::keyClicks(Field(), QStringLiteral("2345"));
    EXPECT_EQ(Field()->text(), QStringLiteral("123456789012345"));
}

TEST_F(NumberFieldTest, TypingReplacesASelectionEvenWhenTheFieldIsFull)
{
    Field()->setMaxTypedLength(4);
    Retype(QStringLiteral("1234"));
    Field()->setSelection(1, 2);
    QTest::keyClicks(Field(), QStringLiteral("9"));
    EXPECT_EQ(Field()->text(), QStringLiteral("194"));
}

TEST_F(NumberFieldTest, PastingFillsTheFieldNoFurtherThanTyping)
{
    Field()->setMaxTypedLength(6);
    Retype(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
    QTest::keyClick(Field(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Field()->text(), QStringLiteral("129876"));
    QTest::keyClick(Field(), Qt::Key_Insert, Qt::ShiftModifier);  // full: nothing more
    EXPECT_EQ(Field()->text(), QStringLiteral("129876"));
}

TEST_F(NumberFieldTest, TheContextMenuPastesNoFurtherThanTyping)
{
    Field()->setMaxTypedLength(4);
    Retype(QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2345678"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              Field()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Field(), &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(Field()->text(), QStringLiteral("1234"));
}

// The key filter: flags, starting text and caret, keys typed, resulting text.
struct FilterCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores alone.
    const char* name;
    bool comma, point, negative;
    const char* start;
    int selectFrom, selectLength;  // caret at selectFrom when selectLength is 0
    const char* typed;
    const char* expected;
};

class NumberFieldFilterTest : public NumberFieldTest,
                              public ::testing::WithParamInterface<FilterCase> {};

TEST_P(NumberFieldFilterTest, KeepsOnlyWhatCanMakeANumber)
{
    const FilterCase& c = GetParam();
    NumberField* nse = Field();
    nse->setAllowDecimalComma(c.comma);
    nse->setAllowDecimalPoint(c.point);
    nse->setAllowNegative(c.negative);
    nse->setText(QString::fromLatin1(c.start));
    if (c.selectLength > 0) {
        nse->setSelection(c.selectFrom, c.selectLength);
    } else {
        nse->setCursorPosition(c.selectFrom);
    }
    QTest::keyClicks(nse, QString::fromLatin1(c.typed));
    EXPECT_EQ(nse->text(), QString::fromLatin1(c.expected));
}

// A separator is checked against the whole text, selected part included: with all of "1.5"
// selected, "." is refused and nothing is replaced. The minus goes by position instead, so over
// the selected "55" it is accepted and replaces both digits. The exponent letters need no flag and
// count separately by case: "1" followed by "eEeE" gives "1eE", as each letter is refused the
// second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFieldFilterTest,
    ::testing::Values(
        FilterCase{"DigitsAndExponent", false, false, false, "", 0, 0, "12e5", "12e5"},
        FilterCase{"SeparatorsAndMinusOff", false, false, false, "", 0, 0, "1,2.3-4", "1234"},
        FilterCase{"OtherCharacters", true, true, true, "", 0, 0, "a1 +x2/_*", "12"},
        FilterCase{"SecondPoint", false, true, false, "", 0, 0, "1.5.", "1.5"},
        FilterCase{"PointOverSelectedPoint", false, true, false, "1.5", 0, 3, ".", "1.5"},
        FilterCase{"SecondComma", true, false, false, "", 0, 0, "1,5,", "1,5"},
        FilterCase{"PointAndCommaTogether", true, true, false, "", 0, 0, "1,000.5", "1,000.5"},
        FilterCase{"MinusAtTheStart", false, false, true, "5", 0, 0, "-", "-5"},
        FilterCase{"MinusAfterTheStart", false, false, true, "5", 1, 0, "-", "5"},
        FilterCase{"MinusTwice", false, false, true, "-5", 0, 0, "-", "-5"},
        FilterCase{"MinusOverSelectionFromTheStart", false, false, true, "55", 0, 2, "-", "-"},
        FilterCase{"ExponentBothCases", false, false, false, "1", 1, 0, "eEeE", "1eE"},
        FilterCase{"ExponentWithAllFlagsOff", false, false, false, "2", 1, 0, "E-3", "2E3"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// The clipboard keys, as Qt's test input sends them (the letter) and as X11 does (the control
// character): what the field and the clipboard hold afterwards. The field starts with "123", all
// of it selected; the clipboard with "45".
struct ClipboardKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The letter's place in the alphabet: C is 3, V 22, X 24 and Z 26.
    char controlCharacter;  // what X11 reports as the key's text
    const char* text;
    const char* clipboard;
};

class NumberFieldClipboardKeyTest
    : public NumberFieldTest,
      public ::testing::WithParamInterface<std::tuple<ClipboardKeyCase, bool>> {};

TEST_P(NumberFieldClipboardKeyTest, WorksAsInAnyTextField)
{
    const auto& [c, asX11] = GetParam();
    TabIn();
    Field()->setText(QStringLiteral("12"));
    Field()->setCursorPosition(2);
    QTest::keyClicks(Field(), QStringLiteral("3"));  // something for undo to take back
    Field()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    if (asX11) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(QChar(c.controlCharacter)));
        QApplication::sendEvent(Field(), &press);
    } else {
        QTest::keyClick(Field(), c.key, c.modifiers);
    }
    EXPECT_EQ(Field()->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumberFieldClipboardKeyTest,
    ::testing::Combine(
        ::testing::Values(ClipboardKeyCase{"Copy", Qt::Key_C, Qt::ControlModifier, 3, "123", "123"},
                          ClipboardKeyCase{"Cut", Qt::Key_X, Qt::ControlModifier, 24, "", "123"},
                          ClipboardKeyCase{"Paste", Qt::Key_V, Qt::ControlModifier, 22, "45", "45"},
                          ClipboardKeyCase{"Undo", Qt::Key_Z, Qt::ControlModifier, 26, "12", "45"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ClipboardKeyCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "X11" : "QTest");
    });

TEST_F(NumberFieldTest, CtrlASelectsTheWholeText)
{
    TabIn();
    Retype(QStringLiteral("1234"));
    QTest::keyClick(Field(), Qt::Key_Home);
    ASSERT_FALSE(Field()->hasSelectedText());
    QTest::keyClick(Field(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("1234"));
    QTest::keyClicks(Field(), QStringLiteral("9"));
    EXPECT_EQ(Field()->text(), QStringLiteral("9"));
}

// A paste is typing: each character passes the filter against the text as it stands, and the
// field fills no further than MaxLength.
struct PasteCase {
    const char* name;
    bool point, negative;
    int maxLength;
    const char* start;
    int selectFrom, selectLength;  // caret at selectFrom when selectLength is 0
    const char* pasted;
    const char* expected;
};

class NumberFieldPasteTest : public NumberFieldTest,
                             public ::testing::WithParamInterface<PasteCase> {};

TEST_P(NumberFieldPasteTest, PutsInOnlyWhatTypingCould)
{
    const PasteCase& c = GetParam();
    NumberField* nse = Field();
    nse->setAllowDecimalPoint(c.point);
    nse->setAllowNegative(c.negative);
    nse->setMaxTypedLength(c.maxLength);
    TabIn();
    nse->setText(QString::fromLatin1(c.start));
    if (c.selectLength > 0) {
        nse->setSelection(c.selectFrom, c.selectLength);
    } else {
        nse->setCursorPosition(c.selectFrom);
    }
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(nse, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nse->text(), QString::fromLatin1(c.expected));
}

// With a limit of 4, "1a2.5-3" loses "a", "." and "-" and fills the field as "1253": refused
// characters take no room. Pasting "2.5000" over the selected "1.5000" works because "2" replaces
// the selection, and the old point with it, before the new point is checked. By contrast, ".7"
// over the selected "1.5" begins with a refused point, so "7" alone replaces it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFieldPasteTest,
    ::testing::Values(
        PasteCase{"OnlyNumberCharacters", false, false, 4, "", 0, 0, "1a2.5-3", "1253"},
        PasteCase{"NoFurtherThanMaxLength", false, false, 4, "", 0, 0, "123456", "1234"},
        PasteCase{"IntoTheMiddle", false, false, 4, "19", 1, 0, "2345", "1239"},
        PasteCase{"SecondPointRefused", true, false, 6, "", 0, 0, "1.2.3", "1.23"},
        PasteCase{"PointAlreadyInTheField", true, false, 6, "1.5", 3, 0, ".25", "1.525"},
        PasteCase{"ReplacesTheSelection", true, false, 6, "1.5000", 0, 6, "2.5000", "2.5000"},
        // As typed: the point is checked against the whole text, selection included.
        PasteCase{"PointOverASelectedPoint", true, false, 6, "1.5", 0, 3, ".7", "7"},
        PasteCase{"MinusOnlyAtTheStart", false, true, 6, "5", 1, 0, "-1", "51"},
        PasteCase{"MinusAtTheStart", false, true, 6, "5", 0, 0, "-1", "-15"},
        PasteCase{"LineBreaksAndSpaces", false, false, 10, "", 0, 0, " 12\n34\t ", "1234"},
        PasteCase{"ExponentOnce", false, false, 10, "", 0, 0, "1e5e6", "1e56"},
        PasteCase{"NothingUsable", false, false, 4, "7", 1, 0, "abc", "7"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

TEST_F(NumberFieldTest, NothingIsPastedIntoAReadOnlyEditor)
{
    Retype(QStringLiteral("5"));
    Field()->setEditable(false);
    TabIn();
    QGuiApplication::clipboard()->setText(QStringLiteral("67"));
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Field()->text(), QStringLiteral("5"));
    Field()->selectAll();
    QTest::keyClick(Field(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Field()->text(), QStringLiteral("5"));
}

TEST_F(NumberFieldTest, ControlKeysInsertNothingAndTabMovesTheFocusOn)
{
    TabIn();
    Retype(QStringLiteral("12"));
    QTest::keyClick(Field(), Qt::Key_Return);
    QTest::keyClick(Field(), Qt::Key_Enter);
    QTest::keyClick(Field(), Qt::Key_Escape);
    EXPECT_EQ(Field()->text(), QStringLiteral("12"));
    TabOut();
    EXPECT_EQ(Field()->text(), QStringLiteral("12"));
}

TEST_F(NumberFieldTest, KeysWithoutACharacterAreNotFiltered)
{
    UseKeyFilter([](QChar& key) { key = QChar(); });  // refuses every character
    Field()->setText(QStringLiteral("123"));
    QTest::keyClick(Field(), Qt::Key_Home);
    QTest::keyClick(Field(), Qt::Key_Delete);
    QTest::keyClick(Field(), Qt::Key_Right);
    QTest::keyClick(Field(), Qt::Key_Delete);
    EXPECT_EQ(Field()->text(), QStringLiteral("2"));
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClicks(Field(), QStringLiteral("4"));
    QTest::keyClick(Field(), Qt::Key_Backspace);
    EXPECT_EQ(Field()->text(), QStringLiteral("2"));
}

TEST_F(NumberFieldTest, AnOwnKeyHandlerReplacesTheFilterAndMayChangeTheCharacter)
{
    std::vector<QChar> seen;
    UseKeyFilter([&](QChar& key) {
        seen.push_back(key);
        if (key == u',') key = u'.';
    });
    Retype(QStringLiteral("1,5x"));
    EXPECT_EQ(Field()->text(), QStringLiteral("1.5x"));
    EXPECT_EQ(seen.back(), QChar(u'x'));
}

TEST_F(NumberFieldTest, EnteringSelectsTheWholeText)
{
    Field()->setText(QStringLiteral("1234"));
    TabIn();
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("1234"));
}

TEST_F(NumberFieldTest, LeavingAnEmptyEditorPutsZeroIntoItOnce)
{
    TabIn();
    QTest::keyClick(Field(), Qt::Key_Backspace);
    ASSERT_EQ(Field()->text(), QString());
    changes = 0;
    TabOut();
    EXPECT_EQ(Field()->text(), QStringLiteral("0"));
    EXPECT_EQ(changes, 1);

    TabIn();
    changes = 0;
    TabOut();
    EXPECT_EQ(Field()->text(), QStringLiteral("0"));
    EXPECT_EQ(changes, 0);
}

TEST_F(NumberFieldTest, EnterFinishesAnEntryAsLeavingDoesAndKeepsTheFocus)
{
    int finished = 0;
    int exits = 0;
    const QObject scope;  // gone before the counts, and the connections with it
    QObject::connect(Field(), &NumberField::entryFinished, &scope,
                     [&] { ++finished; });  // clazy:exclude=lambda-in-connect
    QObject::connect(Field(), &NumberField::left, &scope,
                     [&] { ++exits; });  // clazy:exclude=lambda-in-connect
    TabIn();
    Retype(QStringLiteral("12"));
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    QTest::keyClick(Field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(Field()->hasFocus());
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("12"));

    // An empty editor is filled first, as leaving it fills it.
    QTest::keyClick(Field(), Qt::Key_Backspace);
    changes = 0;
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_EQ(Field()->text(), QStringLiteral("0"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(finished, 3);

    TabOut();
    EXPECT_EQ(finished, 4);
    EXPECT_EQ(exits, 1);
}

TEST_F(NumberFieldTest, APopupOrAnotherWindowTakingTheFocusIsNoExit)
{
    int enters = 0;
    int exits = 0;
    const QObject scope;  // gone before the counts, and the connections with it
    QObject::connect(Field(), &NumberField::entered, &scope,
                     [&] { ++enters; });  // clazy:exclude=lambda-in-connect
    QObject::connect(Field(), &NumberField::left, &scope,
                     [&] { ++exits; });  // clazy:exclude=lambda-in-connect
    TabIn();
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(Field(), &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(Field(), &in);
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    TabOut();
    EXPECT_EQ(exits, 1);
}

TEST_F(NumberFieldTest, ChangedFollowsTypingAndAssignmentsButNotTheArrowsWrites)
{
    Retype(QStringLiteral("25"));
    EXPECT_EQ(changes, 3);  // the deletion and two digits
    changes = 0;

    Field()->setText(QStringLiteral("25"));  // the same text: no change
    Field()->setText(QStringLiteral("30"));
    EXPECT_EQ(changes, 1);
    changes = 0;

    Field()->upDown()->setPosition(40);
    EXPECT_EQ(Field()->text(), QStringLiteral("40"));
    EXPECT_EQ(changes, 0);

    // An arrow click writes silently; the field then emits changed() once.
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("41"));
    EXPECT_EQ(changes, 1);
}

TEST_F(NumberFieldTest, AttachedArrowsAndKeysStepFromTheTypedNumber)
{
    Field()->upDown()->setMax(9999);
    Retype(QStringLiteral("250"));
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("251"));
    QTest::keyClick(Field(), Qt::Key_Up);
    EXPECT_EQ(Field()->text(), QStringLiteral("252"));

    Retype(QStringLiteral("1e3"));
    Field()->upDown()->setPosition(
        Field()->upDown()->position());  // 1e3 is no number: the position stays 252
    EXPECT_EQ(Field()->text(), QStringLiteral("252"));
}

TEST_F(NumberFieldTest, ExponentTextKeepsThePreviousPosition)
{
    Field()->upDown()->setPosition(7);
    Retype(QStringLiteral("1e3"));
    EXPECT_EQ(Field()->upDown()->position(), 7);
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("8"));
}

TEST_F(NumberFieldTest, AtTheMaximumUpLeavesTheTextAndRaisesNothing)
{
    Field()->upDown()->setMax(9999);
    Field()->upDown()->setThousands(false);
    Retype(QStringLiteral("9999"));
    changes = 0;
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("9999"));
    EXPECT_EQ(changes, 0);
    QTest::mouseClick(Arrow("downArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("9998"));
}

TEST_F(NumberFieldTest, FourThousandShowsACommaWhereTheLocaleUsesOne)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Field()->upDown()->setMax(9999);
    Field()->setMaxTypedLength(4);
    Field()->upDown()->setPosition(4000);
    const QString shown = Field()->text();
    const int position = Field()->upDown()->position();
    QLocale::setDefault(previous);
    EXPECT_EQ(shown, QStringLiteral("4,000"));  // longer than MaxLength: written text is never cut
    EXPECT_EQ(position, 4000);
    EXPECT_EQ(changes, 0);
}

TEST_F(NumberFieldTest, ReadOnlyStopsTypingAndArrowsUntilEditableAgain)
{
    Retype(QStringLiteral("5"));
    Field()->setEditable(false);
    EXPECT_FALSE(Field()->upDown()->isEnabled());
    TabIn();
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("5"));  // still focusable and selectable
    QTest::keyClicks(Field(), QStringLiteral("7"));
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    QTest::keyClick(Field(), Qt::Key_Up);
    EXPECT_EQ(Field()->text(), QStringLiteral("5"));

    Field()->setEditable(true);
    EXPECT_FALSE(Field()->testAttribute(Qt::WA_InputMethodEnabled));
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), QStringLiteral("6"));
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClicks(Field(), QStringLiteral("7"));
    EXPECT_EQ(Field()->text(), QStringLiteral("67"));
}

TEST_F(NumberFieldTest, DetachedArrowsStandBesideTheEditorAndLeaveTheText)
{
    NumberField* nse = Field();
    nse->setGeometry(230, 40, 60, 21);
    nse->detachUpDown();
    EXPECT_EQ(nse->upDown()->geometry(), QRect(290, 40, 15, 21));
    EXPECT_EQ(nse->upDown()->associate(), nullptr);

    std::vector<UpDown::Direction> directions;
    const QObject scope;  // gone before the list, and the connection with it
    QObject::connect(nse->upDown(), &UpDown::changing, &scope,
                     [&](int, UpDown::Direction d, bool*) {
                         directions.push_back(d);  // clazy:exclude=lambda-in-connect
                     });
    nse->setText(QStringLiteral("1.5000"));
    changes = 0;
    QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton);
    QTest::keyClick(nse, Qt::Key_Up);
    EXPECT_EQ(nse->text(), QStringLiteral("1.5000"));
    EXPECT_EQ(nse->upDown()->position(), 1);
    EXPECT_EQ(directions, (std::vector<UpDown::Direction>{UpDown::Direction::Up}));
    EXPECT_EQ(changes, 1);  // the arrow's step

    nse->move(0, 0);  // placed once: the arrows stay
    EXPECT_EQ(nse->upDown()->geometry(), QRect(290, 40, 15, 21));
}

TEST_F(NumberFieldTest, TheTitleStandsRightAboveTheEditor)
{
    NumberField* nse = Field();
    nse->setGeometry(230, 40, 60, 21);
    nse->title()->setCaption(QStringLiteral("Mbps"));
    nse->title()->resize(nse->title()->width(), 13);
    nse->placeTitle();
    EXPECT_EQ(nse->title()->geometry(), QRect(230, 27, 60, 13));
    EXPECT_EQ(nse->title()->buddy(), nse);
}

TEST_F(NumberFieldTest, AFailingHandlerWhileTypingIsReportedAndTheTextStays)
{
    ErrorRecorder errors;
    connectGuarded(Field(), &NumberField::changed, Field(),
                   [] { throw std::runtime_error("Invalid floating point operation"); });
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClicks(Field(), QStringLiteral("5"));
    EXPECT_EQ(Field()->text(), QStringLiteral("05"));
    EXPECT_EQ(errors.Messages(), QStringList{QStringLiteral("Invalid floating point operation.")});
}

// Destruction: the editor takes its arrows and title with it, each exactly once.

TEST(NumberFieldLifetime, DeletingTheEditorDeletesArrowsAndTitle)
{
    QWidget owner;
    auto* nse = new NumberField(&owner);
    // QPointer turns null when its object is destroyed. The arrows and the title are children of
    // the window, not of the editor, so Qt does not delete them along with it; the editor has to.
    const QPointer<UpDown> ud = nse->upDown();
    const QPointer<Label> title = nse->title();
    delete nse;
    EXPECT_TRUE(ud.isNull());
    EXPECT_TRUE(title.isNull());
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST(NumberFieldLifetime, AnOwnerThatGoesFirstDeletesEachPartOnce)
{
    // In the first round the editor comes before its companions and deletes them while the window
    // is deleting its children; in the second they are gone first, and the editor must not delete
    // them again, which would be undefined behaviour.
    for (bool editorRaised : {false, true}) {
        auto owner = std::make_unique<QWidget>();
        auto* nse = new NumberField(owner.get());
        const QPointer<UpDown> ud = nse->upDown();
        // Raising the editor puts it after its companions among the owner's children, so the
        // owner deletes the arrows and the title before the editor.
        if (editorRaised) nse->raise();
        owner.reset();
        EXPECT_TRUE(ud.isNull());
    }
}

}  // namespace
