#include "ui/controls/UpDown.h"
#include "support/ErrorRecorder.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// One call of onChanging. For an arrow step newValue is the value aimed at, which may lie outside
// the range; the direction is None when such a step passes a limit or when the position is
// assigned.
struct Changing {
    int newValue;
    UpDown::Direction direction;
    // Lets a whole log be compared with an expected vector in one EXPECT_EQ.
    bool operator==(const Changing&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as Changing.
void PrintTo(const Changing& c, std::ostream* os)
{
    *os << "{" << c.newValue << ", " << static_cast<int>(c.direction) << "}";
}

// A panel with a field and an up-down beside it; every event the up-down raises is logged.
class UpDownTest : public ::testing::Test {
  protected:
    UpDownTest()
    {
        panel.resize(300, 200);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(10, 40, 60, 21);
        ud->setObjectName(QStringLiteral("ud"));
        QObject::connect(ud, &UpDown::changing, ud,
                         [this](int value, UpDown::Direction direction, bool* allow) {
                             changing.push_back({value, direction});
                             *allow = allowChanges;
                         });
        QObject::connect(ud, &UpDown::clicked, ud,
                         [this](UpDown::Button button) { clicks.push_back(button); });
        panel.show();
    }

    QToolButton* Arrow(const char* name)
    {
        return panel.findChild<UpDown*>(QStringLiteral("ud"))
            ->findChild<QToolButton*>(QLatin1String(name));
    }
    void ClickUp() { QTest::mouseClick(Arrow("upArrow"), Qt::LeftButton); }
    void ClickDown() { QTest::mouseClick(Arrow("downArrow"), Qt::LeftButton); }

    // Must be declared before field and ud, whose initializers take it as parent. It also deletes
    // them, which is why they are plain pointers.
    QWidget panel;
    QLineEdit* field = new QLineEdit(&panel);
    UpDown* ud = new UpDown(&panel);
    std::vector<Changing> changing;
    std::vector<UpDown::Button> clicks;
    bool allowChanges = true;
};

using D = UpDown::Direction;
using B = UpDown::Button;

TEST_F(UpDownTest, StartsDetachedAtZeroInTheRangeZeroToHundred)
{
    EXPECT_EQ(ud->minimum(), 0);
    EXPECT_EQ(ud->maximum(), 100);
    EXPECT_EQ(ud->position(), 0);
    EXPECT_EQ(ud->increment(), 1);
    EXPECT_TRUE(ud->thousands());
    EXPECT_EQ(ud->associate(), nullptr);
    EXPECT_EQ(ud->width(), UpDown::kWidth);
}

TEST_F(UpDownTest, DetachedArrowsStepTheOwnPositionAndLeaveTheFieldAlone)
{
    field->setText(QStringLiteral("abc"));
    ud->setMax(3);
    ud->setPosition(1);
    changing.clear();

    ClickUp();
    ClickUp();
    ClickUp();  // already at 3: the step carries no direction and moves nothing
    ClickDown();

    EXPECT_EQ(changing,
              (std::vector<Changing>{{2, D::Up}, {3, D::Up}, {4, D::None}, {2, D::Down}}));
    EXPECT_EQ(clicks, (std::vector<B>{B::Next, B::Next, B::Prev}));
    EXPECT_EQ(ud->position(), 2);
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(UpDownTest, DownAtTheMinimumCarriesNoDirection)
{
    ud->setMin(-2);
    ud->setPosition(-2);
    changing.clear();
    ClickDown();
    ClickUp();
    // From -2 the first step aims at -3 and stays put; the second goes to -1.
    EXPECT_EQ(changing, (std::vector<Changing>{{-3, D::None}, {-1, D::Up}}));
    EXPECT_EQ(clicks, (std::vector<B>{B::Next}));
}

TEST_F(UpDownTest, AHandlerThatRefusesTheStepKeepsThePosition)
{
    ud->setAssociate(field);
    allowChanges = false;
    ClickUp();
    // Assignment asks the handler too, so the refusal holds for 50 as well as for the step to 1.
    ud->setPosition(50);
    EXPECT_EQ(changing, (std::vector<Changing>{{1, D::Up}, {50, D::None}}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ud->position(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("0"));
}

TEST_F(UpDownTest, IncrementSetsTheStepAndAStepPastTheEndStopsAtIt)
{
    ud->setIncrement(30);
    ClickUp();
    ClickUp();
    ClickUp();
    ClickUp();  // 90 + 30 lies beyond 100: no direction, but the position still goes to 100
    ClickUp();  // no wrap to the minimum
    EXPECT_EQ(changing,
              (std::vector<Changing>{
                  {30, D::Up}, {60, D::Up}, {90, D::Up}, {120, D::None}, {130, D::None}}));
    EXPECT_EQ(ud->position(), 100);
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(UpDownTest, AssigningThePositionClampsAndReportsOnlyRealChanges)
{
    ud->setPosition(40);
    ud->setPosition(40);
    ud->setPosition(500);
    ud->setPosition(-5);
    // The second 40 is no change and is not offered. Unlike an arrow step, an assignment offers
    // the value after clamping: 500 appears as 100 and -5 as 0.
    EXPECT_EQ(changing, (std::vector<Changing>{{40, D::None}, {100, D::None}, {0, D::None}}));
    EXPECT_EQ(ud->position(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UpDownTest, BoundsAndPositionSaturateToSixteenBits)
{
    ud->setMax(70000);
    ud->setMin(-70000);
    EXPECT_EQ(ud->maximum(), 32767);
    EXPECT_EQ(ud->minimum(), -32768);
    ud->setPosition(65536);  // would wrap to 0 in 16 bits
    EXPECT_EQ(ud->position(), 32767);

    ud->setIncrement(1000);
    changing.clear();
    ClickUp();
    // 32767 + 1000 is cut to the 16-bit limit before the handler sees it, so the offer reads 32767
    // and not 33767.
    EXPECT_EQ(changing, (std::vector<Changing>{{32767, D::None}}));
    EXPECT_EQ(ud->position(), 32767);
    ClickDown();
    EXPECT_EQ(ud->position(), 31767);

    ud->setPosition(-32768);
    // Aims at -33768, which must stop at the lower limit and not wrap round to a positive number.
    ClickDown();
    EXPECT_EQ(ud->position(), -32768);
}

// With the bounds reversed the position is held in 10..50. Setting the minimum first lifts it from
// 0 to 50, and lowering the maximum to 10 leaves it there.
TEST_F(UpDownTest, AMaximumBelowTheMinimumStillKeepsThePositionBetweenThem)
{
    ud->setMin(50);
    ud->setMax(10);
    EXPECT_EQ(ud->position(), 50);
    ud->setPosition(0);
    EXPECT_EQ(ud->position(), 10);
    ud->setPosition(80);
    EXPECT_EQ(ud->position(), 50);
    ClickUp();
    EXPECT_EQ(ud->position(), 50);
    ClickDown();
    EXPECT_EQ(ud->position(), 49);
}

TEST_F(UpDownTest, ADisabledUpDownIgnoresClicks)
{
    ud->setEnabled(false);
    ClickUp();
    // The direct call must respect the disabled state as well, not only the mouse.
    ud->click(B::Next);
    EXPECT_EQ(ud->position(), 0);
    EXPECT_TRUE(changing.empty());
    ud->setEnabled(true);
    ClickUp();
    EXPECT_EQ(ud->position(), 1);
}

TEST_F(UpDownTest, HoldingAnArrowRepeatsTheStep)
{
    ud->setMax(1000);
    QTest::mousePress(Arrow("upArrow"), Qt::LeftButton);
    QTest::qWait(Arrow("upArrow")->autoRepeatDelay() + 4 * Arrow("upArrow")->autoRepeatInterval());
    QTest::mouseRelease(Arrow("upArrow"), Qt::LeftButton);
    EXPECT_GE(ud->position(), 3);
}

TEST_F(UpDownTest, AFailingHandlerIsReportedAndTheProgramGoesOn)
{
    ErrorRecorder errors;
    // Connected plainly, the failure ends the click, whose arrow reports it.
    QObject::connect(ud, &UpDown::clicked, ud,
                     [](B) { throw std::runtime_error("Floating point division by zero"); });
    ClickUp();
    EXPECT_EQ(errors.Messages(), QStringList{QStringLiteral("Floating point division by zero.")});
    EXPECT_EQ(ud->position(), 1);
}

TEST_F(UpDownTest, ArrowsKeepTheButtonTextColourOnAPanelWithLightCaptions)
{
    QPalette light = panel.palette();
    light.setColor(QPalette::WindowText, Qt::white);
    light.setColor(QPalette::ButtonText, Qt::darkBlue);
    panel.setPalette(light);
    for (const char* name : {"upArrow", "downArrow"}) {
        EXPECT_EQ(Arrow(name)->palette().color(QPalette::WindowText), QColor(Qt::darkBlue)) << name;
    }
}

// Attached to the field.

TEST_F(UpDownTest, AttachingWritesThePositionAndStandsBesideTheField)
{
    ud->setPosition(7);
    ud->setAssociate(field);
    EXPECT_EQ(field->text(), QStringLiteral("7"));
    // The left edge is the field's right side, 10 + 60 = 70, and the height is the field's own 21.
    EXPECT_EQ(ud->geometry(), QRect(70, 40, 15, 21));

    field->setGeometry(100, 20, 80, 30);
    EXPECT_EQ(ud->geometry(), QRect(180, 20, 15, 30));

    ud->setAssociate(nullptr);
    field->move(0, 0);
    // Once detached, the up-down stays where it last stood, whatever the field does.
    EXPECT_EQ(ud->geometry(), QRect(180, 20, 15, 30));
}

TEST_F(UpDownTest, AStepStartsFromTheTypedNumberAndWritesWithoutTextSignals)
{
    ud->setMax(9999);
    ud->setAssociate(field);
    QSignalSpy textSignals(field, &QLineEdit::textChanged);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("250"));
    // The first key replaces the selected 0 in a single change, so three keys give three signals.
    // The count must still be 3 after the arrow steps, since the control's own writes are silent.
    ASSERT_EQ(textSignals.count(), 3);

    ClickUp();
    EXPECT_EQ(field->text(), QStringLiteral("251"));
    ClickDown();
    ClickDown();
    EXPECT_EQ(field->text(), QStringLiteral("249"));
    EXPECT_EQ(textSignals.count(), 3);
    EXPECT_EQ(clicks, (std::vector<B>{B::Next, B::Prev, B::Prev}));
}

TEST_F(UpDownTest, AtTheMaximumTheFieldKeepsItsTextAndDownStepsBack)
{
    ud->setMax(9999);
    // Without this the control would write numbers with a separator, and the plain 9999 and 9998
    // below would not match.
    ud->setThousands(false);
    ud->setAssociate(field);
    field->setText(QStringLiteral("9999"));
    ClickUp();
    EXPECT_EQ(field->text(), QStringLiteral("9999"));
    EXPECT_EQ(changing.back(), (Changing{10000, D::None}));
    ClickDown();
    EXPECT_EQ(field->text(), QStringLiteral("9998"));
}

TEST_F(UpDownTest, TextThatIsNoWholeNumberInRangeKeepsThePreviousPosition)
{
    ud->setAssociate(field);
    ud->setPosition(7);
    for (const char* text :
         {"1e3", "", "-", "12a", " 12", "1.5", "101", "-1", "99999999999999999999"}) {
        field->setText(QString::fromLatin1(text));
        EXPECT_EQ(ud->position(), 7) << text;
    }
    field->setText(QStringLiteral("1e3"));
    ClickUp();
    EXPECT_EQ(field->text(), QStringLiteral("8"));

    field->setText(QStringLiteral("042"));
    EXPECT_EQ(ud->position(), 42);
}

TEST_F(UpDownTest, AssigningThePositionRewritesTheFieldEvenWhenItHoldsTheSameNumber)
{
    ud->setAssociate(field);
    ud->setPosition(7);
    field->setText(QStringLiteral("007"));
    changing.clear();
    // The field already reads as 7, so nothing is offered to onChanging, yet the text is still
    // normalized from 007.
    ud->setPosition(7);
    EXPECT_EQ(field->text(), QStringLiteral("7"));
    EXPECT_TRUE(changing.empty());
}

TEST_F(UpDownTest, UpAndDownKeysInTheFieldStepLikeTheArrows)
{
    ud->setAssociate(field);
    field->setText(QStringLiteral("10"));
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), QStringLiteral("11"));
    EXPECT_EQ(clicks, (std::vector<B>{B::Next, B::Next, B::Prev}));

    ud->setAssociate(nullptr);
    // After detaching, the field's keys must no longer reach the up-down, so text and click log
    // stay as they were.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QStringLiteral("11"));
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(UpDownTest, ClickingAnArrowLeavesTheFocusInTheField)
{
    panel.activateWindow();
    // Keyboard focus only takes effect in an active window, so the check below would mean nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    ud->setAssociate(field);
    field->setFocus();
    ClickUp();
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(UpDownTest, AFieldDestroyedWhileAttachedLeavesTheUpDownDetached)
{
    ud->setAssociate(field);
    ud->setPosition(5);
    // Deleting a child takes it out of its parent, so the panel does not delete it again. The
    // up-down must forget the field and go on from its own 5.
    delete field;
    EXPECT_EQ(ud->associate(), nullptr);
    ClickUp();
    EXPECT_EQ(ud->position(), 6);
}

// Thousands separators follow the locale; the field reads back what it shows.
struct LocaleCase {
    QLocale::Language language;
    QLocale::Territory territory;
    // UTF-16, because the French separator U+202F, a narrow no-break space, lies outside Latin-1.
    const char16_t* shown;
};

class UpDownLocaleTest : public UpDownTest, public ::testing::WithParamInterface<LocaleCase> {
  protected:
    // previous is initialized before this body runs and so holds the old default. The base fixture
    // has already built the up-down by then, so the separators expected below must come from a
    // locale looked up later than its construction.
    UpDownLocaleTest() { QLocale::setDefault(QLocale(GetParam().language, GetParam().territory)); }
    // The default locale belongs to the whole process, so later tests would inherit it if it were
    // not put back.
    ~UpDownLocaleTest() override { QLocale::setDefault(previous); }
    QLocale previous;
};

TEST_P(UpDownLocaleTest, FourDigitsShowTheGroupSeparatorAndReadBack)
{
    ud->setMax(9999);
    ud->setAssociate(field);
    QSignalSpy textSignals(field, &QLineEdit::textChanged);
    ud->setPosition(4000);
    EXPECT_EQ(field->text(), QString::fromUtf16(GetParam().shown));
    EXPECT_EQ(textSignals.count(), 0);
    ClickUp();
    EXPECT_EQ(ud->position(), 4001);

    ud->setPosition(999);
    // Three digits form a single group, so no separator appears in any of these locales.
    EXPECT_EQ(field->text(), QStringLiteral("999"));

    ud->setThousands(false);
    ud->setPosition(-1234);
    EXPECT_EQ(field->text(), QStringLiteral("0"));  // below the minimum: clamped
    // The minimum has to be lowered first; the same assignment just above was cut to 0.
    ud->setMin(-9999);
    ud->setPosition(-1234);
    EXPECT_EQ(field->text(), QStringLiteral("-1234"));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, UpDownLocaleTest,
    ::testing::Values(LocaleCase{QLocale::English, QLocale::UnitedStates, u"4,000"},
                      LocaleCase{QLocale::German, QLocale::Germany, u"4.000"},
                      LocaleCase{QLocale::French, QLocale::France, u"4\u202F000"}));

}  // namespace
