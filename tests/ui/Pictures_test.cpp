// The pictures as the windows take them: whether drawn at build time or from the SVG at run time,
// at every scale and in every mode they are the very pixels Qt's SVG icon engine draws; and the
// ones drawn at build time leave that engine unloaded at scale 1 and 2.
#include "resources/Pictures.h"
#include "support/MappedFiles.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

QImage Picture(const QIcon& icon, qreal scale, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), scale, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

bool SvgIconEngineIsLoaded()
{
    return ProcessHasMapped("libqsvgicon.so");
}

// The copy button's picture is drawn at build time; the exit command's is not.
using PictureCase = std::tuple<const char*, qreal, QIcon::Mode>;

class PictureAtScale : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureAtScale, IsWhatTheSvgIconEngineDraws)
{
    const auto [name, scale, mode] = GetParam();
    const QImage taken = Picture(PictureIcon(QString::fromLatin1(name)), scale, mode);
    const QImage expected =
        Picture(QIcon(QStringLiteral(":/%1.svg").arg(QLatin1String(name))), scale, mode);
    const int side = qRound(16 * scale);
    ASSERT_EQ(taken.size(), QSize(side, side));
    ASSERT_EQ(expected.size(), taken.size());
    EXPECT_EQ(DifferingPixels(taken, expected), 0);
    // Two blank pictures would pass the comparison.
    int opaque = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAlpha(taken.pixel(x, y)) == 255) ++opaque;
    EXPECT_GT(opaque, side);
}

INSTANTIATE_TEST_SUITE_P(ScalesAndModes, PictureAtScale,
                         ::testing::Combine(::testing::Values("calculator/copy", "mainwindow/exit"),
                                            ::testing::Values(1.0, 1.5, 2.0, 3.0),
                                            ::testing::Values(QIcon::Normal, QIcon::Disabled)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             name = name.substr(name.find('/') + 1);
                             return name + "_x" +
                                    std::to_string(int(std::get<1>(info.param) * 10)) +
                                    (std::get<2>(info.param) == QIcon::Normal ? "_normal"
                                                                              : "_disabled");
                         });

TEST(Pictures, DrawnOnesLoadNoSvgIconEngineAtScale1And2)
{
    if (SvgIconEngineIsLoaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
    const QIcon copy = PictureIcon(u"calculator/copy");
    for (const qreal scale : {1.0, 2.0}) EXPECT_FALSE(copy.pixmap(QSize(16, 16), scale).isNull());
    EXPECT_FALSE(SvgIconEngineIsLoaded());
    // Any other scale is drawn from the SVG, which loads it.
    EXPECT_FALSE(copy.pixmap(QSize(16, 16), 1.5).isNull());
    EXPECT_TRUE(SvgIconEngineIsLoaded());
}

}  // namespace
