// The windows' icon drawn once at start is, at every size the window system takes, the very
// picture the SVG icon would have given it.
#include "app/WindowIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kIconFile = QStringLiteral(":/desktop/org.example.VantorVelt.svg");

QImage Picture(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(windowIcon, OffersTheWindowSystemItsFourSizesInItsOrder)
{
    EXPECT_EQ(windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
}

class WindowIconSize : public ::testing::TestWithParam<int> {};

TEST_P(WindowIconSize, IsThePictureTheSvgIconDraws)
{
    const int side = GetParam();
    const QImage drawn = Picture(windowIcon(), side);
    const QImage expected = Picture(QIcon(kIconFile), side);
    ASSERT_EQ(drawn.size(), QSize(side, side));
    ASSERT_EQ(expected.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // A blank picture would pass the comparison if both failed to draw.
    EXPECT_EQ(qAlpha(drawn.pixel(side / 2, side / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(WindowSystemSizes, WindowIconSize, ::testing::Values(16, 32, 64, 128),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
