// The program's style is Fusion to the pixel; only the overflow buttons' icons, which menu bars
// ask for as they are made, are read when first drawn rather than at every start.
#include "app/ProgramStyle.h"
#include "support/MappedFiles.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Picture(const QIcon& icon, int side, qreal scale)
{
    return icon.pixmap(QSize(side, side), scale).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool ImagePluginsAreLoaded()
{
    return ProcessHasMapped("/imageformats/");
}

TEST(ProgramStyle, GivesEveryStandardIconAsFusionDraws)
{
    const std::unique_ptr<QStyle> program(createProgramStyle());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_TitleBarCloseButton}) {
        const QIcon icon = program->standardIcon(which);
        const QIcon expected = fusion->standardIcon(which);
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16))) << which;
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            const QImage picture = Picture(icon, 16, scale);
            ASSERT_FALSE(picture.isNull()) << which << " at " << scale;
            EXPECT_EQ(picture, Picture(expected, 16, scale)) << which << " at " << scale;
        }
    }
}

TEST(ProgramStyle, AMenuBarIsMadeWithoutReadingAnImage)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "reads the Linux list of the process's mapped files";
#endif
    if (ImagePluginsAreLoaded()) GTEST_SKIP() << "an earlier test in this process read an image";
    QApplication::setStyle(createProgramStyle());
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(ImagePluginsAreLoaded());
    // Drawn, the overflow button's icon is read after all.
    EXPECT_FALSE(overflow->icon().pixmap(QSize(16, 16)).isNull());
    EXPECT_TRUE(ImagePluginsAreLoaded());
}

}  // namespace
