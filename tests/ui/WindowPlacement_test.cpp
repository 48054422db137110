// Where a window from a stored position may stand: kept while its grip is on a screen, brought
// back otherwise, and never an overflow on the way however large the stored numbers are.
#include "ui/mainwindow/WindowPlacement.h"

#include "core/settings/SettingsKeys.h"

#include "support/QtPrinters.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kGrip = 46;  // a 20-pixel title bar and the 26 pixels of the window's top strip
const QSize kFrame(352, 290);
const QRect kLaptop(0, 0, 1024, 768);
// A taller screen to the right of the laptop, its top 100 pixels higher.
const QRect kTallRight(1024, -100, 1280, 1024);
// The laptop with a panel along its top edge.
const QRect kPanelled(0, 30, 1024, 738);

struct PlacementCase {
    const char* what;
    QList<QRect> areas;
    QPoint stored;  // the frame's top left corner as asked for
    QPoint placed;  // where it ends up
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReachableFrameTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ReachableFrameTest, KeepsAGripOnScreenAndMovesOnlyWhatHasNone)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(reachableFrame(QRect(c.stored, kFrame), kGrip, c.areas), QRect(c.placed, kFrame));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReachableFrameTest,
    ::testing::Values(
        PlacementCase{"inside", {kLaptop}, {100, 80}, {100, 80}},
        PlacementCase{"in the corner", {kLaptop}, {0, 0}, {0, 0}},
        PlacementCase{"reaching below the bottom", {kLaptop}, {300, 700}, {300, 700}},
        PlacementCase{"grip only just on", {kLaptop}, {672, 722}, {672, 722}},
        PlacementCase{"grip one pixel below", {kLaptop}, {672, 723}, {672, 478}},
        PlacementCase{"title bar above the top", {kLaptop}, {300, -20}, {300, 0}},
        PlacementCase{"title bar under a panel", {kPanelled}, {300, 10}, {300, 30}},
        PlacementCase{"one pixel left of the screen", {kLaptop}, {-1, 200}, {0, 200}},
        PlacementCase{"past the right edge", {kLaptop}, {900, 200}, {672, 200}},
        PlacementCase{"far beyond", {kLaptop}, {40000, 40000}, {672, 478}},
        PlacementCase{"far before", {kLaptop}, {-40000, -40000}, {0, 0}},
        PlacementCase{"across two screens", {kLaptop, kTallRight}, {900, 10}, {900, 10}},
        PlacementCase{
            "above the right screen's top", {kLaptop, kTallRight}, {1500, -150}, {1500, -100}},
        PlacementCase{
            "where only the right screen reaches", {kLaptop, kTallRight}, {1100, 850}, {1100, 850}},
        PlacementCase{"below the laptop, off both", {kLaptop, kTallRight}, {300, 900}, {300, 478}},
        PlacementCase{"mostly on the right screen, grip off it",
                      {kLaptop, kTallRight},
                      {2100, 300},
                      {1952, 300}},
        PlacementCase{"no screen known", {}, {-40000, 40000}, {-40000, 40000}}));

TEST(reachableFrame, AFrameLargerThanTheScreenShowsItsTopLeftCorner)
{
    const QRect large(QPoint(-50, -60), QSize(1200, 900));
    EXPECT_EQ(reachableFrame(large, kGrip, {kLaptop}), QRect(QPoint(0, 0), large.size()));
    const QRect wide(QPoint(200, 300), QSize(1100, 200));
    EXPECT_EQ(reachableFrame(wide, kGrip, {kLaptop}), QRect(QPoint(0, 300), wide.size()));
}

TEST(reachableFrame, AGripTallerThanTheFrameIsTheWholeFrame)
{
    const QRect strip(QPoint(100, 750), QSize(300, 10));
    EXPECT_EQ(reachableFrame(strip, kGrip, {kLaptop}), strip);
    EXPECT_EQ(reachableFrame(strip.translated(0, 9), kGrip, {kLaptop}),
              QRect(QPoint(100, 758), strip.size()));
}

constexpr int kHighest = std::numeric_limits<int>::max();
constexpr int kLowest = std::numeric_limits<int>::min();

// Every corner a settings file can hold, with the largest frame a window can have, comes out on
// the screen; the sanitizer build checks that no sum on the way overflows.
TEST(reachableFrame, ExtremeStoredCornersComeBackOntoTheScreen)
{
    for (const int x : {kLowest, -1, 0, kHighest}) {
        for (const int y : {kLowest, -1, 0, kHighest}) {
            for (const QSize size : {kFrame, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)}) {
                // As the settings file's edges are read.
                const QPoint corner(SettingsKeys::kLeft.bounds.bounded(x),
                                    SettingsKeys::kTop.bounds.bounded(y));
                const QRect placed = reachableFrame(QRect(corner, size), kGrip, {kLaptop});
                EXPECT_EQ(placed.size(), size);
                EXPECT_TRUE(kLaptop.contains(placed.topLeft())) << x << ", " << y;
                EXPECT_TRUE(size != kFrame || kLaptop.contains(placed)) << x << ", " << y;
            }
        }
    }
}

}  // namespace
