// The calculator's numbers as encoders and media count them: the fields' tooltips, the copy
// button's context menu and "Fit a medium" on the file-size field.
#include "CalculatorFixture.h"

#include "core/calculator/FittedBitrate.h"
#include "core/settings/IniSection.h"
#include "core/settings/ProgramSettings.h"
#include "support/UserPick.h"
#include "support/VeltStates.h"

#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// The Mbps here count 1,048,576 bit/s, while the encoder kbit count 1,000, so one rate shows two
// numbers: 2.2 × 1,048,576 = 2,306,867 bit/s, cut down to 2306 kbit/s. The audio adds 384 × 1024 =
// 393,216 bit/s, giving 2,700,083 bit/s, shown as 2700.
constexpr const char* kExampleTip =
    "2.2000 Mbps = 2,306,867 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video 2306 kbit/s, "
    "with audio 2700 kbit/s";

// 2.2000 Mbps with one MPEG stream of 384 kbps: the example every encoder figure is checked on.
VeltSettings Example()
{
    // Video positions are ten-thousandths of a Mbps, so 22000 stands for 2.2000. The other numbers
    // are one audio stream, entry 9 of the audio bitrates (384 kbps), 3600 s and 1000 MB, with no
    // section locked. The largest length and file size are left to their defaults.
    return State(1, 9, 22000, 3600, 1000, Calculator::NoSection);
}

// The tooltip's line for the figure fitted to `container`, as the engine gives it for the
// calculator's numbers.
QString FittedLine(const CalculatorPanel& velt, Container container)
{
    const Calculator& c = velt.calculator();
    return fittedBitrateDescription(fittedBitrateOf(container, c), fileSizeOf(c.fileSize()),
                                    descriptionLocale(QLocale()));
}

// Gives the entries' texts in menu order. Separators are dropped, so an index into this list
// equals an index into actions() only while no separator comes before the entry.
QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) captions << action->text();
    }
    return captions;
}

// A case of the tables below shows in test names and failures by its name.
template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Sets the program's locale for one test.
class LocaleForTest {
  public:
    // m_before is initialised before this body runs, and a default-constructed QLocale takes the
    // default in force at that moment. So the previous locale is already held when the new one
    // replaces it.
    explicit LocaleForTest(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs on an early return from a failed ASSERT too, so a test's locale does not leak into the
    // tests after it in the same process.
    ~LocaleForTest() { QLocale::setDefault(m_before); }

  private:
    // Needs no initialiser: its default construction is what captures the locale to restore.
    QLocale m_before;
};

class EncoderFigures : public CalculatorTest {
  protected:
    // Runs before the base fixture is torn down, so the popup is closed while the panel's widgets
    // still exist. This covers tests that end with their menu open, including those stopped by a
    // failed ASSERT.
    ~EncoderFigures() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // A right click on `widget`, or the menu key while it has the focus.
    static QMenu* RequestMenu(QWidget* widget,
                              QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse)
    {
        // Any point inside the widget serves. The event carries it both in widget and in screen
        // coordinates, and the two have to name the same spot.
        const QPoint at(5, 5);
        QContextMenuEvent request(reason, at, widget->mapToGlobal(at));
        // sendEvent() delivers synchronously, so the handler has finished by the next line. That
        // works with a menu that is popped up and left open; one run in its own event loop would
        // hold the test here until it closed.
        QApplication::sendEvent(widget, &request);
        // Null when no popup came up, or when the active popup is not a QMenu. Tests that expect a
        // menu therefore assert on the pointer before using it.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QMenu* OpenCopyMenu() { return RequestMenu(ui.copyButton); }

    QMenu* OpenFitMedium()
    {
        QMenu* menu = RequestMenu(ui.fileSizeField);
        return menu ? menu->findChild<QMenu*>(QStringLiteral("fitMediumMenu")) : nullptr;
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
};

// --- The tooltips (and accessible descriptions) follow every change.

struct FollowCase {
    const char* name;
    VeltSettings start;
    std::function<void(CalculatorControls&)> act;
    const char* videoTip;
    const char* sizeTip;
};

class FiguresFollow : public EncoderFigures, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FiguresFollow, TheFieldsDescribeTheCurrentNumbers)
{
    const FollowCase& c = GetParam();
    Start(c.start);
    if (c.act) c.act(ui);
    // Today's words first, then the figure fitted to the container.
    const QStringList lines = ui.videoField->toolTip().split('\n');
    ASSERT_EQ(lines.size(), 2) << ui.videoField->toolTip().toStdString();
    EXPECT_EQ(lines.at(0), QString::fromUtf8(c.videoTip));
    EXPECT_EQ(lines.at(1), FittedLine(velt, Container::Matroska));
    EXPECT_EQ(ui.videoField->accessibleDescription(), ui.videoField->toolTip());
    EXPECT_EQ(ui.fileSizeField->toolTip(), QString::fromUtf8(c.sizeTip));
    EXPECT_EQ(ui.fileSizeField->accessibleDescription(), QString::fromUtf8(c.sizeTip));
    // The copy button keeps its hint.
    EXPECT_EQ(ui.copyButton->toolTip(), "Copy to Clipboard");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FiguresFollow,
    ::testing::Values(
        FollowCase{"AtStart", Example(), nullptr, kExampleTip,
                   "1,000 MB = 1,048,576,000 bytes (1.05 GB)"},
        FollowCase{"VideoSliderMoved", Example(),
                   [](CalculatorControls& v) { v.videoSlider->QSlider::setValue(15000); },
                   "1.5000 Mbps = 1,572,864 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "1572 kbit/s, with audio 1966 kbit/s",
                   "1,000 MB = 1,048,576,000 bytes (1.05 GB)"},
        FollowCase{"AudioMuted", Example(),
                   [](CalculatorControls& v) { PickInDropDown(v.audioStreamsList, 0); },
                   "2.2000 Mbps = 2,306,867 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "2306 kbit/s, with audio 2306 kbit/s",
                   "1,000 MB = 1,048,576,000 bytes (1.05 GB)"},
        FollowCase{"SmallestBitrate", State(0, 9, 15000, 3600, 1000, Calculator::NoSection),
                   [](CalculatorControls& v) { v.videoSlider->QSlider::setValue(0); },
                   "0.0000 Mbps = 0 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video 0 "
                   "kbit/s, with audio 0 kbit/s",
                   "1,000 MB = 1,048,576,000 bytes (1.05 GB)"},
        FollowCase{"LargestBitrate", State(0, 9, 15000, 3600, 1000, Calculator::NoSection),
                   [](CalculatorControls& v) { v.videoSlider->QSlider::setValue(99999); },
                   "9.9999 Mbps = 10,485,655 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                   "video 10485 kbit/s, with audio 10485 kbit/s",
                   "1,000 MB = 1,048,576,000 bytes (1.05 GB)"},
        FollowCase{"LargestFileSize",
                   State(0, 9, 15000, 3600, 9216, Calculator::NoSection, 7200, 9216), nullptr,
                   "1.5000 Mbps = 1,572,864 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "1572 kbit/s, with audio 1572 kbit/s",
                   "9,216 MB = 9,663,676,416 bytes (9.66 GB)"},
        // A computed size between two whole MB: the bytes are exact, the MB as the slider shows.
        FollowCase{"FileSizeComputed", State(0, 9, 15000, 3600, 1, Calculator::FileSize),
                   [](CalculatorControls& v) { v.lengthSlider->QSlider::setValue(3601); },
                   "1.5000 Mbps = 1,572,864 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "1572 kbit/s, with audio 1572 kbit/s",
                   "675 MB = 707,985,408 bytes (0.71 GB)"},
        // Nine streams more make the computed size run past the largest file size.
        FollowCase{"FileSizeComputedBeyondTheSlider",
                   State(0, 9, 80000, 1000, 1, Calculator::FileSize, 7200, 1024),
                   [](CalculatorControls& v) { PickInDropDown(v.audioStreamsList, 9); },
                   "8.0000 Mbps = 8,388,608 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "8388 kbit/s, with audio 11927 kbit/s",
                   "1,421 MB = 1,490,944,000 bytes (1.49 GB)"},
        // Unlocking it then makes the section take the size its slider shows.
        FollowCase{"FileSizeUnlockedBeyondTheSlider",
                   State(0, 9, 80000, 1000, 1, Calculator::FileSize, 7200, 1024),
                   [](CalculatorControls& v) {
                       PickInDropDown(v.audioStreamsList, 9);
                       QTest::mouseClick(v.fileSizeLock, Qt::LeftButton);
                   },
                   "8.0000 Mbps = 8,388,608 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video "
                   "8388 kbit/s, with audio 11927 kbit/s",
                   "1,024 MB = 1,073,741,824 bytes (1.07 GB)"},
        // Nine streams need more than 100 MB in an hour: the computed video bitrate is below
        // zero, the slider rests at 0, and no minus sign shows.
        FollowCase{"VideoComputedBelowZero", State(1, 3, 15000, 3600, 100, Calculator::Video),
                   [](CalculatorControls& v) { PickInDropDown(v.audioStreamsList, 9); },
                   "0.0000 Mbps = 0 bit/s — for encoders (1 kbit/s = 1,000 bit/s): video 0 "
                   "kbit/s, with audio 1179 kbit/s",
                   "100 MB = 104,857,600 bytes (0.10 GB)"},
        // Length locked, then the longest length lowered to one hour: 5000 MB fit into it at no
        // video bitrate, so the pull-back leaves both sliders at their limits and the video
        // section with the bitrate its slider shows.
        FollowCase{"BothSlidersAtTheirLimits",
                   State(1, 9, 40000, 3600, 5000, Calculator::NoSection),
                   [](CalculatorControls& v) {
                       QTest::mouseClick(v.lengthLock, Qt::LeftButton);
                       PickInDropDown(v.lengthMaxList, 0);
                       v.videoSlider->QSlider::setValue(50000);
                   },
                   "9.9999 Mbps = 10,485,655 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                   "video 10485 kbit/s, with audio 10878 kbit/s",
                   "5,000 MB = 5,242,880,000 bytes (5.24 GB)"},
        // Muting leaves 700 MB in 512 s to the video alone, beyond the slider's 9.9999 Mbps.
        FollowCase{"VideoComputedAboveTheSlider", State(9, 9, 15000, 512, 700, Calculator::Video),
                   [](CalculatorControls& v) { PickInDropDown(v.audioStreamsList, 0); },
                   "10.9375 Mbps = 11,468,800 bit/s — for encoders (1 kbit/s = 1,000 bit/s): "
                   "video 11468 kbit/s, with audio 11468 kbit/s",
                   "700 MB = 734,003,200 bytes (0.73 GB)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncoderFigures, TheDescriptionsFollowTheUsersLocale)
{
    const LocaleForTest german(QLocale(QLocale::German, QLocale::Germany));
    Start(Example());
    EXPECT_EQ(ui.videoField->toolTip().section('\n', 0, 0),
              "2,2000 Mbps = 2.306.867 bit/s — for encoders (1 kbit/s = 1.000 bit/s): video 2306 "
              "kbit/s, with audio 2700 kbit/s");
    EXPECT_TRUE(ui.videoField->toolTip().section('\n', 1).startsWith("To fit 1.000 MB in Matroska"))
        << ui.videoField->toolTip().toStdString();
    EXPECT_EQ(ui.fileSizeField->toolTip(), "1.000 MB = 1.048.576.000 bytes (1,05 GB)");
    // The field itself keeps its four-decimal form with a point.
    EXPECT_EQ(ui.videoField->text(), "2.2000");
}

// --- The copy button's context menu.

TEST_F(EncoderFigures, TheCopyMenuOffersTheButtonsOwnCopyAndTheEncodersFigures)
{
    Start(Example());
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    const FittedBitrate fitted = fittedBitrateOf(Container::Matroska, velt.calculator());
    ASSERT_TRUE(fitted.fit.fits);
    EXPECT_EQ(Captions(menu),
              QStringList({"Copy 2.2000 (Mbps)", "Copy 2306 (kbit/s for encoders)",
                           "Copy -b:v 2306k (ffmpeg)",
                           "Copy -b:v " + fitted.ffmpegText + " (fits Matroska)", "Container"}));
    // 1,000 MB in an hour less 384 kbit/s of AAC and Matroska's own bytes: well under the
    // 2306k the video slider shows, which does not fill the size.
    EXPECT_TRUE(fitted.ffmpegText.endsWith('k')) << fitted.ffmpegText.toStdString();
    EXPECT_LT(fitted.fit.videoBitsPerSecond, 1048576000LL * 8 / 3600 - 384000);

    QMenu* choice = menu->findChild<QMenu*>(QStringLiteral("encoderContainerMenu"));
    ASSERT_NE(choice, nullptr);
    const QList<QAction*> actions = menu->actions();
    EXPECT_EQ(actions.last()->menu(), choice);
    EXPECT_EQ(Captions(choice),
              QStringList({"for Matroska", "for MP4", "for AVI", "for MPEG-TS", "for M2TS"}));
    QStringList checked;
    for (const QAction* entry : choice->actions()) {
        EXPECT_TRUE(entry->isCheckable());
        ASSERT_NE(entry->actionGroup(), nullptr);
        EXPECT_TRUE(entry->actionGroup()->isExclusive());
        if (entry->isChecked()) checked << entry->text();
    }
    EXPECT_EQ(checked, QStringList({"for Matroska"}));
}

TEST_F(EncoderFigures, TheCopyMenuShowsTheNumbersOfTheMomentItOpens)
{
    Start(Example());
    QMenu* first = OpenCopyMenu();
    ASSERT_NE(first, nullptr);
    first->close();
    UserMoves(ui.videoSlider, 15000);
    QMenu* second = OpenCopyMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Captions(second).value(0), "Copy 1.5000 (Mbps)");
    EXPECT_EQ(Captions(second).value(1), "Copy 1572 (kbit/s for encoders)");
}

TEST_F(EncoderFigures, TheMenuKeyOpensTheCopyMenuToo)
{
    Start(Example());
    ui.copyButton->setFocus(Qt::TabFocusReason);
    QMenu* menu = RequestMenu(ui.copyButton, QContextMenuEvent::Keyboard);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu).size(), 5);
}

TEST_F(EncoderFigures, APlainClickStillCopiesTheFieldAndOpensNoMenu)
{
    Start(Example());
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(ui.copyButton, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), "2.2000");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

struct CopyCase {
    const char* name;
    VeltSettings start;
    // Index into the menu's actions, in which a separator would count as well.
    int entry;
    const char* copied;
};

class CopyEntries : public EncoderFigures, public ::testing::WithParamInterface<CopyCase> {};

// Under a locale that separates thousands, so that a separator would show.
TEST_P(CopyEntries, EachEntryCopiesWhatItsCaptionSays)
{
    // German writes 9437 as "9.437" and 9.0000 as "9,0000", so a figure formatted by locale on its
    // way to the clipboard fails the comparison.
    const CopyCase& c = GetParam();
    const LocaleForTest german(QLocale(QLocale::German, QLocale::Germany));
    Start(c.start);
    QGuiApplication::clipboard()->clear();
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // Guards the at() below, which must not be given an index outside the list.
    ASSERT_GT(actions.size(), c.entry);
    QAction* entry = actions.at(c.entry);
    // Taken before the trigger, so the comparison at the end does not depend on the entry still
    // existing by then.
    const QString caption = entry->text();
    entry->trigger();
    EXPECT_EQ(Clipboard(), c.copied);
    // The space at the end makes the caption's figure match as a whole: "Copy 2306 " does not
    // accept a clipboard holding just "230".
    EXPECT_TRUE(caption.startsWith("Copy " + Clipboard() + " ")) << caption.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyEntries,
    ::testing::Values(CopyCase{"Mbps", Example(), 0, "2.2000"},
                      CopyCase{"Kbit", Example(), 1, "2306"},
                      CopyCase{"Ffmpeg", Example(), 2, "-b:v 2306k"},
                      CopyCase{"NineMbps", State(0, 9, 90000, 3600, 1000, 0), 0, "9.0000"},
                      CopyCase{"NineKbit", State(0, 9, 90000, 3600, 1000, 0), 1, "9437"},
                      CopyCase{"NineFfmpeg", State(0, 9, 90000, 3600, 1000, 0), 2, "-b:v 9437k"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The container the figure is fitted to.

class ContainerChoice : public EncoderFigures, public ::testing::WithParamInterface<Container> {
  protected:
    // Picks "for …" in the copy menu's submenu, as a user does; the menu closes.
    bool Choose(Container container)
    {
        QMenu* menu = OpenCopyMenu();
        QMenu* choice =
            menu ? menu->findChild<QMenu*>(QStringLiteral("encoderContainerMenu")) : nullptr;
        if (!choice) return false;
        const QString caption =
            QStringLiteral("for ") + QString::fromUtf8(encoder::containerInfo(container).caption);
        for (QAction* entry : choice->actions()) {
            if (entry->text() == caption) {
                entry->trigger();
                menu->close();
                return true;
            }
        }
        return false;
    }
};

// Under a locale that separates thousands, so that a separator would show.
TEST_P(ContainerChoice, TheFittedEntryAndTheTooltipFollowTheChosenContainer)
{
    const Container container = GetParam();
    const QString caption = QString::fromUtf8(encoder::containerInfo(container).caption);
    const LocaleForTest german(QLocale(QLocale::German, QLocale::Germany));
    // The CD example: 45 minutes, 128 kbps, 703 MB, the video computed.
    Start(State(1, 3, 15000, 2700, 703, Calculator::Video));
    QSignalSpy changes(&velt, &CalculatorPanel::encoderContainerChanged);
    ASSERT_TRUE(Choose(container));
    EXPECT_EQ(velt.encoderContainer(), container);
    EXPECT_EQ(changes.count(), container == Container::Matroska ? 0 : 1);

    const FittedBitrate fitted = fittedBitrateOf(container, velt.calculator());
    ASSERT_TRUE(fitted.fit.fits);
    EXPECT_EQ(ui.videoField->toolTip().section('\n', 1),
              "To fit 703 MB in " + caption +
                  " (its container's bytes and the encoder's margin counted): -b:v " +
                  fitted.ffmpegText);

    QGuiApplication::clipboard()->clear();
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("fittedCopyEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Copy -b:v " + fitted.ffmpegText + " (fits " + caption + ")");
    entry->trigger();
    EXPECT_EQ(Clipboard(), "-b:v " + fitted.ffmpegText);
    EXPECT_TRUE(entry->text().startsWith("Copy " + Clipboard() + " "));
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerChoice,
                         ::testing::ValuesIn(encoder::menuContainers()), [](const auto& info) {
                             return std::string(encoder::containerInfo(info.param).key);
                         });

TEST_F(ContainerChoice, EachContainerHasAFigureOfItsOwn)
{
    Start(State(1, 3, 15000, 2700, 703, Calculator::Video));
    const QString matroska = ui.videoField->toolTip();
    ASSERT_TRUE(Choose(Container::MpegTs));
    // MPEG-TS packs every stream into 188-byte packets: less is left for the video.
    EXPECT_NE(ui.videoField->toolTip(), matroska);
    EXPECT_LT(fittedBitrateOf(Container::MpegTs, velt.calculator()).fit.videoBitsPerSecond,
              fittedBitrateOf(Container::Matroska, velt.calculator()).fit.videoBitsPerSecond);
    // Choosing the chosen one again changes nothing and tells nobody.
    QSignalSpy changes(&velt, &CalculatorPanel::encoderContainerChanged);
    ASSERT_TRUE(Choose(Container::MpegTs));
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(Choose(Container::Matroska));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(ui.videoField->toolTip(), matroska);
}

TEST_F(ContainerChoice, AFigureThatCannotFitSaysSoInsteadOfANumber)
{
    // Nine PCM streams take more than 100 MB in ten minutes.
    VeltSettings pcm = State(9, 9, 15000, 600, 100, Calculator::NoSection);
    pcm.audioFormat = 1;
    Start(pcm);
    ASSERT_TRUE(Choose(Container::Avi));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("fittedCopyEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "No -b:v fits AVI");
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(entry->toolTip(), "Less than 8 kbit/s would be left for the video");
    entry->trigger();
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(ui.videoField->toolTip().section('\n', 1),
              "Nothing fits 100 MB in AVI: less than 8 kbit/s would be left for the video");
}

TEST_F(EncoderFigures, TheFirstEntryCopiesByTheRouteOfAClick)
{
    Start(Example());
    QSignalSpy clicks(ui.copyButton, &QToolButton::clicked);
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(Clipboard(), ui.videoField->text());
}

TEST_F(EncoderFigures, AnEntryStillBeingTypedIsAppliedBeforeTheMenuOpens)
{
    Start(Example());
    ui.videoField->setFocus();
    ui.videoField->selectAll();
    QTest::keyClicks(ui.videoField, "3.0000");
    QMenu* menu = OpenCopyMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ui.videoSlider->position(), 30000);
    EXPECT_EQ(Captions(menu).mid(0, 2),
              QStringList({"Copy 3.0000 (Mbps)", "Copy 3145 (kbit/s for encoders)"}));
}

TEST_F(EncoderFigures, ARejectedEntryOpensNoMenu)
{
    Start(Example());
    ui.videoField->setFocus();
    ui.videoField->selectAll();
    QTest::keyClicks(ui.videoField, "3.");
    EXPECT_EQ(OpenCopyMenu(), nullptr);
    // The field says why, as leaving it by any other way does.
    EXPECT_TRUE(ui.videoField->text().isEmpty());
    EXPECT_TRUE(ui.videoField->hasFocus());
}

// --- "Fit a medium" on the file-size field.

TEST_F(EncoderFigures, FitAMediumComesAboveTheFieldsUsualEntries)
{
    Start(Example());
    QMenu* menu = RequestMenu(ui.fileSizeField);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    ASSERT_NE(actions.at(0)->menu(), nullptr);
    EXPECT_EQ(actions.at(0)->text(), "Fit a medium");
    EXPECT_TRUE(actions.at(0)->isEnabled());
    EXPECT_TRUE(actions.at(1)->isSeparator());
    const std::unique_ptr<QMenu> usual(ui.fileSizeField->createStandardContextMenu());
    QStringList rest;
    for (const QAction* action : actions.mid(2)) rest << action->text();
    QStringList expected;
    for (const QAction* action : usual->actions()) expected << action->text();
    EXPECT_EQ(rest, expected);
}

struct LimitCase {
    // The largest file size in MB, as set in the options; also part of the test's name.
    int largest;
    std::array<bool, 9> enabled;  // CD, DVD-5, DVD-9, FAT32, uploads of 10, 25, 50, 100, 500
};

// LimitCase has no `name`, so the template above does not apply to it and failures would print its
// raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << "largest file size " << c.largest << " MB";
}

class FitMediumLimits : public EncoderFigures, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FitMediumLimits, EntriesAboveTheLargestFileSizeAreDisabledWithAReason)
{
    const LimitCase& c = GetParam();
    // The starting size of 100 MB lies below the smallest limit in the table, so the limit does
    // not change it.
    Start(State(1, 9, 22000, 3600, 100, Calculator::NoSection, 7200, c.largest));
    QMenu* fit = OpenFitMedium();
    ASSERT_NE(fit, nullptr);
    // The media stay listed even when they do not fit. An upload limit counts decimal megabytes
    // and is rounded down: 10,000,000 / 1,048,576 = 9.54 gives 9, and 25,000,000 gives 23.
    EXPECT_EQ(Captions(fit),
              QStringList({"CD — 703 MB", "DVD-5 — 4482 MB", "DVD-9 — 8147 MB",
                           "FAT32 file limit — 4095 MB", "Upload limit 10 MB — 9 MB",
                           "Upload limit 25 MB — 23 MB", "Upload limit 50 MB — 47 MB",
                           "Upload limit 100 MB — 95 MB", "Upload limit 500 MB — 476 MB"}));
    const QList<QAction*> entries = fit->actions();
    // Counts the actions themselves, without skipping separators as Captions() does, so that index
    // i below names the same entry in both lists.
    ASSERT_EQ(entries.size(), 9);
    const QString reason = QStringLiteral(
                               "Larger than the largest file size (%1 MB): raise it under File ▸ "
                               "Options")
                               .arg(c.largest);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(entries.at(i)->text().toStdString());
        EXPECT_EQ(entries.at(i)->isEnabled(), c.enabled[i]);
        // Checks both directions at once: a disabled entry must give the reason, and an enabled
        // one must not. The tooltip of an enabled entry is not expected to be empty, since QAction
        // falls back to the entry's text.
        EXPECT_EQ(entries.at(i)->toolTip() == reason, !c.enabled[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitMediumLimits,
    ::testing::Values(LimitCase{1024, {true, false, false, false, true, true, true, true, true}},
                      LimitCase{4096, {true, false, false, true, true, true, true, true, true}},
                      LimitCase{5120, {true, true, false, true, true, true, true, true, true}},
                      LimitCase{8192, {true, true, true, true, true, true, true, true, true}}),
    [](const auto& info) { return "Largest" + std::to_string(info.param.largest); });

TEST_F(EncoderFigures, FitAMediumIsDisabledWhileTheFileSizeIsComputed)
{
    Start(State(1, 9, 22000, 3600, 100, Calculator::FileSize));
    QMenu* menu = RequestMenu(ui.fileSizeField);
    ASSERT_NE(menu, nullptr);
    QAction* fit = menu->actions().value(0);
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(fit->menu(), nullptr);
    EXPECT_FALSE(fit->isEnabled());
}

struct FitCase {
    const char* name;
    VeltSettings start;
    int medium;  // index in the submenu
    // Where the file-size slider must end up; differs from the entry's number when the pull-back
    // steps in.
    int fileSizePosition;
};

class FitMediumPath : public EncoderFigures, public ::testing::WithParamInterface<FitCase> {
  protected:
    // All that an entry can move. The calculator's exact values stand beside the positions because
    // a slider shows whole steps and would hide a difference in the fraction.
    struct Outcome {
        int video, length, fileSize;
        double brv, length_s, size;
        // Exact comparison of doubles is wanted: both routes must do the same arithmetic, not
        // merely come close.
        bool operator==(const Outcome&) const = default;
    };

    Outcome Now() const
    {
        return {ui.videoSlider->position(),    ui.lengthSlider->position(),
                ui.fileSizeSlider->position(), velt.calculator().videoBitrate(),
                velt.calculator().length(),    velt.calculator().fileSize()};
    }
};

// The entry goes the way of typing its number and leaving the field: lock, slider range and
// pull-back act on it as on the typed number.
TEST_P(FitMediumPath, AnEntryActsAsTypingItsNumberAndLeavingTheField)
{
    const FitCase& c = GetParam();
    Start(c.start);
    QMenu* fit = OpenFitMedium();
    ASSERT_NE(fit, nullptr);
    QAction* entry = fit->actions().value(c.medium);
    ASSERT_NE(entry, nullptr);
    const QString typed = entry->text().section(QStringLiteral(" — "), 1).section(' ', 0, 0);
    entry->trigger();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    const Outcome picked = Now();
    EXPECT_EQ(picked.fileSize, c.fileSizePosition);
    EXPECT_TRUE(errors.Messages().isEmpty());

    Start(c.start);
    TypeAndLeave(ui.fileSizeField, typed);
    EXPECT_EQ(Now(), picked) << "typed " << typed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitMediumPath,
    ::testing::Values(
        FitCase{"Free", State(1, 9, 22000, 3600, 100, Calculator::NoSection), 1, 4482},
        FitCase{"Upload", State(1, 9, 22000, 3600, 100, Calculator::NoSection), 4, 9},
        // The video bitrate follows the size it is to fit.
        FitCase{"VideoComputed", State(1, 3, 22000, 1200, 100, Calculator::Video), 0, 703},
        FitCase{"LengthComputed", State(0, 9, 22000, 600, 100, Calculator::Length, 7200), 0, 703},
        // 4482 MB at 1.5000 Mbps would last longer than the hour allowed: the size is pulled
        // back to what fits into one hour.
        FitCase{"PulledBack", State(0, 9, 15000, 600, 100, Calculator::Length, 3600), 1, 675}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The settings file: nothing but the container chosen, and that only once it is chosen.

TEST(EncoderFiguresSettings, TheSettingsFileKeepsItsKeys)
{
    ErrorRecorder errors;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantor-velt.ini"));
    {
        CalculatorPanel velt;
        velt.restore(CalculatorSettings{});
        velt.calculator().applySettings(Example());
        BringDisplaysUpToDate(velt.calculator());
        std::unique_ptr<QMenu> copy(velt.bitrateCopyMenu());
        copy->actions().at(2)->trigger();
        velt.fitMedium(703);
        ProgramSettings(file).saveCalculator(velt.settingsToKeep());
    }
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> expected = {"[Velt]",
                                        "AudioStreams=1",
                                        "AudioFormat=0",
                                        "AudioBitrate=9",
                                        "VideoBitrate=22000",
                                        "V-MAX=1",
                                        "Length=3600",
                                        "L-MAX=7200",
                                        "FPS=25",
                                        "FileSize=703",
                                        "S-MAX=5120",
                                        "LockButton=0",
                                        ""};
    EXPECT_EQ(saved.readAll().split('\n'), expected);
    EXPECT_TRUE(errors.Messages().isEmpty());
}

// A calculator as the program starts one on `file`, and its saves.
class SettingsSession {
  public:
    explicit SettingsSession(const QString& file) : m_settings(file)
    {
        m_velt.restore(m_settings.calculator());
    }

    CalculatorPanel& velt() { return m_velt; }
    void Save() const { m_settings.saveCalculator(m_velt.settingsToKeep()); }

    // Picks "for …" in a copy menu made as a right click makes it.
    void Choose(const char* caption)
    {
        const std::unique_ptr<QMenu> menu(m_velt.bitrateCopyMenu());
        auto* choice = menu->findChild<QMenu*>(QStringLiteral("encoderContainerMenu"));
        ASSERT_NE(choice, nullptr);
        for (QAction* entry : choice->actions()) {
            if (entry->text() == QString::fromUtf8(caption)) return entry->trigger();
        }
        FAIL() << "no entry " << caption;
    }

    // The caption of the container checked in a new copy menu.
    QString Checked()
    {
        const std::unique_ptr<QMenu> menu(m_velt.bitrateCopyMenu());
        auto* choice = menu->findChild<QMenu*>(QStringLiteral("encoderContainerMenu"));
        for (const QAction* entry : choice ? choice->actions() : QList<QAction*>()) {
            if (entry->isChecked()) return entry->text();
        }
        return {};
    }

  private:
    const ProgramSettings m_settings;
    CalculatorPanel m_velt;
};

// As text, so that a failure shows the lines.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The CD example as a session leaves it: the video computed at 1.9579 Mbps.
const QByteArray kVelt =
    "[Velt]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=3\nVideoBitrate=19579\n"
    "V-MAX=1\nLength=2700\nL-MAX=7200\nFPS=25\nFileSize=703\nS-MAX=5120\n"
    "LockButton=1\n";

TEST(EncoderContainerSettings, TheChoiceIsRememberedAcrossARestart)
{
    ErrorRecorder errors;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantor-velt.ini"));
    WriteAll(file, kVelt);
    {
        SettingsSession first(file);
        EXPECT_EQ(first.velt().encoderContainer(), Container::Matroska);
        first.Choose("for MPEG-TS");
        EXPECT_EQ(first.velt().encoderContainer(), Container::MpegTs);
        first.Save();
    }
    // The key of its own after the section's eleven, which a program without the choice
    // neither reads nor loses.
    EXPECT_EQ(ReadAll(file), (kVelt + "Container=ts\n").toStdString());
    {
        SettingsSession second(file);
        QSignalSpy changes(&second.velt(), &CalculatorPanel::encoderContainerChanged);
        EXPECT_EQ(second.velt().encoderContainer(), Container::MpegTs);
        EXPECT_EQ(second.Checked(), "for MPEG-TS");
        const std::unique_ptr<QMenu> menu(second.velt().bitrateCopyMenu());
        const QAction* fitted = menu->findChild<QAction*>(QStringLiteral("fittedCopyEntry"));
        ASSERT_NE(fitted, nullptr);
        EXPECT_TRUE(fitted->text().endsWith("(fits MPEG-TS)")) << fitted->text().toStdString();
        // Back to Matroska is a choice too, and is written as one.
        second.Choose("for Matroska");
        EXPECT_EQ(changes.count(), 1);
        second.Save();
    }
    EXPECT_EQ(ReadAll(file), (kVelt + "Container=mkv\n").toStdString());
    EXPECT_TRUE(errors.Messages().isEmpty());
}

struct StoredCase {
    const char* name;
    QByteArray file;
    Container container;
};

class StoredContainer : public ::testing::TestWithParam<StoredCase> {};

// A session that chooses nothing writes back the eleven keys and leaves every other line,
// the stored choice's too, as it stood: the file a program without the choice would leave.
TEST_P(StoredContainer, IsReadAtStartAndLeftAsItStandsWithoutAChoice)
{
    const StoredCase& c = GetParam();
    ErrorRecorder errors;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantor-velt.ini"));
    WriteAll(file, c.file);
    {
        SettingsSession session(file);
        EXPECT_EQ(session.velt().encoderContainer(), c.container);
        EXPECT_EQ(session.Checked(),
                  "for " + QString::fromUtf8(encoder::containerInfo(c.container).caption));
        session.Save();
    }
    EXPECT_EQ(ReadAll(file), c.file.toStdString());
    EXPECT_TRUE(errors.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredContainer,
    ::testing::Values(
        StoredCase{"OldFileWithoutTheKey", kVelt, Container::Matroska},
        StoredCase{"Mp4", kVelt + "Container=mp4\n", Container::Mp4},
        StoredCase{"AnyCaseAndBlanks", kVelt + "container = M2TS \n", Container::M2ts},
        StoredCase{"BadValue", kVelt + "Container=dvd\n", Container::Matroska},
        StoredCase{"NumberForAValue", kVelt + "Container=2\n", Container::Matroska},
        StoredCase{"NotOnTheMenu", kVelt + "Container=webm\n", Container::Matroska},
        StoredCase{"EmptyValue", kVelt + "Container=\n", Container::Matroska},
        // Only the calculator's section holds it.
        StoredCase{"InAnotherSection", kVelt + "[Main]\nContainer=avi\n", Container::Matroska}),
    [](const auto& info) { return std::string(info.param.name); });

// What a program without the choice reads of a file with one: every one of its values as
// the file holds them.
TEST(EncoderContainerSettings, AProgramWithoutTheChoiceReadsTheSameValues)
{
    ErrorRecorder errors;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantor-velt.ini"));
    {
        SettingsSession session(file);
        session.velt().calculator().applySettings(Example());
        session.Choose("for AVI");
        session.Save();
    }
    const IniSection velt(file, QStringLiteral("Velt"));
    const VeltSettings saved = Example();
    for (const auto& [key, field] : SettingsKeys::kVeltNumbers) {
        SCOPED_TRACE(key->name);
        EXPECT_EQ(velt.readInteger(QString::fromLatin1(key->name), -12345), saved.*field);
    }
    EXPECT_EQ(velt.readText(QStringLiteral("Container")), QByteArray("avi"));
    EXPECT_TRUE(errors.Messages().isEmpty());
}

}  // namespace
