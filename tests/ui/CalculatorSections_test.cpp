// The video, length and file-size sections as the user works them.
#include "CalculatorFixture.h"
#include "ui/controls/Look.h"

#include <QClipboard>

namespace {

using Sections = CalculatorTest;

TEST_F(Sections, TheVideoFieldShowsMbpsWithFourDecimals)
{
    Start(VeltSettings{});
    for (auto [position, text] : {std::pair{15000, "1.5000"}, std::pair{5, "0.0005"},
                                  std::pair{99999, "9.9999"}, std::pair{0, "0.0000"}}) {
        velt.calculator().setPosition(Calculator::Video, position);
        EXPECT_EQ(ui.videoField->text(), text);
        EXPECT_DOUBLE_EQ(velt.calculator().videoBitrate(), 1048576 * (position / 10000.0));
    }
}

TEST_F(Sections, TypingAVideoBitrateMovesTheSlider)
{
    Start(VeltSettings{});
    TypeAndLeave(ui.videoField, "2.5000");
    EXPECT_EQ(ui.videoSlider->position(), 25000);
    EXPECT_EQ(ui.videoField->text(), "2.5000");
    EXPECT_NE(ui.videoField->palette().color(QPalette::Base), accentColor());
}

TEST_F(Sections, AShortVideoEntryDropsToTheMinimumAndKeepsTheFocus)
{
    Start(VeltSettings{});
    TypeAndLeave(ui.videoField, "2.5");
    EXPECT_EQ(ui.videoSlider->position(), 0);
    EXPECT_EQ(ui.videoField->text(), "");
    EXPECT_EQ(ui.videoField->palette().color(QPalette::Base), accentColor());
    EXPECT_TRUE(ui.videoField->hasFocus());

    // The colour stays until an accepted value is entered and the field is left.
    TypeAndLeave(ui.videoField, "3.0000");
    EXPECT_EQ(ui.videoSlider->position(), 30000);
    EXPECT_NE(ui.videoField->palette().color(QPalette::Base), accentColor());
}

TEST_F(Sections, AVideoEntryThatIsNotNumbersIsClearedWhereItStands)
{
    Start(VeltSettings{});
    velt.calculator().setPosition(Calculator::Video, 33000);
    // Pasted text bypasses the key filter.
    ui.videoField->setFocus();
    ui.videoField->setText("1.2e45");
    ui.lengthLock->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui.videoSlider->position(), 33000);
    EXPECT_EQ(ui.videoField->text(), "");
    EXPECT_EQ(ui.videoField->palette().color(QPalette::Base), accentColor());
    EXPECT_FALSE(ui.videoField->hasFocus());
}

// From inside the range, and from its end, where the slider does not move at all.
class VideoEntryBeyondTheRange : public CalculatorTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(VideoEntryBeyondTheRange, IsClampedAndShowsTheEnd)
{
    VeltSettings s;
    s.videoMax = 2;
    s.videoBitrate = GetParam();
    Start(s);
    TypeAndLeave(ui.videoField, "9.9999");
    EXPECT_EQ(ui.videoSlider->position(), 90000);
    EXPECT_EQ(ui.videoField->text(), "9.0000");
}

INSTANTIATE_TEST_SUITE_P(From, VideoEntryBeyondTheRange, ::testing::Values(50000, 90000));

TEST_F(Sections, TheVideoArrowsStepBy100)
{
    VeltSettings s;
    s.videoBitrate = 15000;
    Start(s);
    ui.videoField->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(ui.videoSlider->position(), 15100);
    EXPECT_EQ(ui.videoField->text(), "1.5100");
    ui.videoField->upDown()->click(UpDown::Button::Prev);
    ui.videoField->upDown()->click(UpDown::Button::Prev);
    EXPECT_EQ(ui.videoSlider->position(), 14900);

    // At the end of the range the step is clamped away.
    velt.calculator().setPosition(Calculator::Video, 99999);
    ui.videoField->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(ui.videoSlider->position(), 99999);
}

TEST_F(Sections, TheVideoArrowsRespondToTheMouse)
{
    VeltSettings s;
    s.videoBitrate = 15000;
    Start(s);
    UpDown* arrows = ui.videoField->upDown();
    const auto click = [arrows](int y) {
        QWidget* arrow = arrows->childAt(arrows->width() / 2, y);
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
    };
    click(3);
    EXPECT_EQ(ui.videoSlider->position(), 15100);
    click(arrows->height() - 3);
    click(arrows->height() - 3);
    EXPECT_EQ(ui.videoSlider->position(), 14900);
}

TEST_F(Sections, TheLengthSectionCountsSecondsAndFrames)
{
    Start(VeltSettings{});
    velt.calculator().setPosition(Calculator::Length, 1);
    EXPECT_EQ(ui.secondsText->text(), "1");
    EXPECT_EQ(ui.secondsCaption->text(), " second.");
    velt.calculator().setPosition(Calculator::Length, 3600);
    EXPECT_EQ(ui.secondsText->text(), "3600");
    EXPECT_EQ(ui.secondsCaption->text(), " seconds.");
    EXPECT_EQ(ui.framesText->text(), "90000");
    EXPECT_EQ(ui.framesCaption->text(), "frames.");
    EXPECT_EQ(ui.lengthTime->text(), "01:00:00");
}

// One edit in the time picker: the time picked, the slider's maximum and its place beforehand,
// then the expected position and text. Controls_test.cpp has a different PickCase; the unnamed
// namespaces keep the two types apart.
struct PickCase {
    QTime picked;
    int lengthMax;
    int startPosition;
    int position;
    const char* shown;
};

class PickedTime : public CalculatorTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickedTime, MovesTheSliderAndShowsWhereItStands)
{
    const PickCase& c = GetParam();
    VeltSettings s;
    s.lengthMax = c.lengthMax;
    s.length = c.startPosition;
    Start(s);
    // The user's edit, as the picker reports it.
    ui.lengthTime->QTimeEdit::setTime(c.picked);
    EXPECT_EQ(ui.lengthSlider->position(), c.position);
    EXPECT_EQ(ui.lengthTime->text(), c.shown);
    EXPECT_EQ(ui.secondsText->text(), QString::number(c.position));
}

// Midnight is pulled up to 1 second and five hours down to the 7200 maximum. Each of these limits
// is tried twice, once with the slider elsewhere and once with it already there; in the second
// case the slider does not move, yet the picker must still drop the time it was given.
INSTANTIATE_TEST_SUITE_P(Cases, PickedTime,
                         ::testing::Values(PickCase{QTime(0, 0, 11), 7200, 3600, 11, "00:00:11"},
                                           PickCase{QTime(1, 0, 0), 7200, 60, 3600, "01:00:00"},
                                           PickCase{QTime(0, 0, 0), 7200, 3600, 1, "00:00:01"},
                                           PickCase{QTime(0, 0, 0), 7200, 1, 1, "00:00:01"},
                                           PickCase{QTime(5, 0, 0), 7200, 3600, 7200, "02:00:00"},
                                           PickCase{QTime(5, 0, 0), 7200, 7200, 7200, "02:00:00"}));

TEST_F(Sections, TheTimePickerTakesTypedTime)
{
    Start(VeltSettings{});
    ui.lengthTime->setFocus();
    ui.lengthTime->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClick(ui.lengthTime, Qt::Key_Up);
    EXPECT_EQ(ui.lengthSlider->position(), 3660);
}

TEST_F(Sections, TypingAFileSizeMovesTheSlider)
{
    VeltSettings s;
    s.fileSize = 700;
    Start(s);
    TypeAndLeave(ui.fileSizeField, "4096");
    EXPECT_EQ(ui.fileSizeSlider->position(), 4096);
    TypeAndLeave(ui.fileSizeField, "0");  // clamped to the slider's minimum
    EXPECT_EQ(ui.fileSizeSlider->position(), 1);
    EXPECT_EQ(ui.fileSizeField->text(), "1");
}

TEST_F(Sections, AFileSizeBeyondTheLimitIsNotLeftStandingInTheField)
{
    VeltSettings s;
    s.fileSize = 700;
    Start(s);
    // The arrows' range is the limit, so the field's number is not taken; the field must then
    // show again what is in effect rather than a size nothing uses.
    TypeAndLeave(ui.fileSizeField, "9999");
    EXPECT_EQ(ui.fileSizeSlider->position(), 700);
    EXPECT_EQ(ui.fileSizeField->text(), "700");
}

TEST_F(Sections, TheFileSizeArrowsStepTheSlider)
{
    VeltSettings s;
    s.fileSize = 700;
    Start(s);
    ui.fileSizeField->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(ui.fileSizeSlider->position(), 701);
    ui.fileSizeField->setFocus();
    ui.fileSizeField->selectAll();
    QTest::keyClicks(ui.fileSizeField, "250");
    ui.fileSizeField->upDown()->click(UpDown::Button::Next);
    EXPECT_EQ(ui.fileSizeSlider->position(), 251);
}

TEST_F(Sections, TheCopyButtonPutsTheVideoBitrateOnTheClipboard)
{
    VeltSettings s;
    s.videoBitrate = 15000;
    Start(s);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(ui.copyButton, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5000");
    EXPECT_EQ(ui.copyButton->toolTip(), "Copy to Clipboard");
}

// What is typed into the video field before the copy button is clicked, and what follows.
struct CopyCase {
    const char* name;
    int videoMax;  // 1: 0 to 99999, 2: 15000 to 90000
    const char* typed;
    int position;           // of the video slider afterwards
    const char* field;      // the field's text afterwards
    const char* clipboard;  // nullptr: left as it was
    bool rejected;          // error colour
    bool focusInField;
};

class CopyAfterTyping : public CalculatorTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyAfterTyping, TheClickLeavesTheFieldFirst)
{
    const CopyCase& c = GetParam();
    VeltSettings s;
    s.videoMax = c.videoMax;
    s.videoBitrate = 50000;
    Start(s);
    const QString before = QStringLiteral("on the clipboard before");
    QGuiApplication::clipboard()->setText(before);
    QTest::mouseClick(ui.videoField, Qt::LeftButton);
    ASSERT_TRUE(ui.videoField->hasFocus());
    ui.videoField->selectAll();
    QTest::keyClicks(ui.videoField, QString::fromLatin1(c.typed));
    QTest::mouseClick(ui.copyButton, Qt::LeftButton);

    EXPECT_EQ(ui.videoSlider->position(), c.position);
    EXPECT_EQ(ui.videoField->text(), c.field);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              c.clipboard ? QString::fromLatin1(c.clipboard) : before);
    EXPECT_EQ(ui.videoField->palette().color(QPalette::Base) == accentColor(), c.rejected);
    EXPECT_EQ(ui.videoField->hasFocus(), c.focusInField);
    EXPECT_EQ(ui.copyButton->hasFocus(), !c.focusInField);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CopyAfterTyping,
    ::testing::Values(CopyCase{"Accepted", 1, "2.5000", 25000, "2.5000", "2.5000", false, false},
                      CopyCase{"BeyondTheRangeCopiesTheEnd", 2, "9.9999", 90000, "9.0000", "9.0000",
                               false, false},
                      // Too short: the slider drops to its minimum, the field keeps the focus.
                      CopyCase{"TooShort", 1, "2.5", 0, "", nullptr, true, true},
                      // Not digits after the point: the slider stays, the focus moves on.
                      CopyCase{"NoNumber", 1, "1.2e34", 50000, "", nullptr, true, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST_F(Sections, ClipboardKeysWorkInBothNumberFields)
{
    VeltSettings s;
    s.fileSize = 700;
    Start(s);
    struct Paste {
        NumberField* field;
        Slider* slider;
        const char* pasted;
        const char* typed;  // what the field takes of it
        int position;
    };
    // What typing would refuse is dropped: the unit, and the separators of the file size, which
    // also holds no more than four characters.
    for (const Paste& p : {Paste{ui.videoField, ui.videoSlider, "2.5000 Mbps", "2.5000", 25000},
                           Paste{ui.fileSizeField, ui.fileSizeSlider, "1.024,5", "1024", 1024}}) {
        const std::string name = p.field->objectName().toStdString();
        QTest::mouseClick(p.field, Qt::LeftButton);
        QTest::keyClick(p.field, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
        QTest::keyClick(p.field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(p.field->text(), p.typed) << name;
        ui.lengthLock->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(p.slider->position(), p.position) << name;

        QTest::mouseClick(p.field, Qt::LeftButton);
        QTest::keyClick(p.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(p.field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), p.field->text()) << name;
    }
}

TEST_F(Sections, SlidersMoveByKeysInTheirSteps)
{
    VeltSettings s;
    s.videoBitrate = 15000;
    s.length = 3600;
    s.fileSize = 700;
    Start(s);
    struct Step {
        Slider* slider;
        Qt::Key key;
        int expected;
    };
    for (const Step& step :
         {Step{ui.videoSlider, Qt::Key_Right, 15100}, Step{ui.videoSlider, Qt::Key_PageUp, 20100},
          Step{ui.lengthSlider, Qt::Key_Right, 3601}, Step{ui.lengthSlider, Qt::Key_PageUp, 3661},
          Step{ui.fileSizeSlider, Qt::Key_Right, 710},
          Step{ui.fileSizeSlider, Qt::Key_PageUp, 810}}) {
        step.slider->setFocus();
        QTest::keyClick(step.slider, step.key);
        EXPECT_EQ(step.slider->position(), step.expected)
            << step.slider->objectName().toStdString();
    }
    EXPECT_EQ(ui.videoField->text(), "2.0100");
    EXPECT_EQ(ui.lengthTime->text(), "01:01:01");
    EXPECT_EQ(ui.fileSizeField->upDown()->position(), 810);
}

}  // namespace
