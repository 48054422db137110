#include "app/WindowsFonts.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(WindowsFontsTest, TahomaAndMsSansSerifResolveToThemselvesInBothWeights)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "the wine fonts are not installed";
    registerWindowsFonts();
    registerClassicFont();

    for (const char* family : {"Tahoma", "MS Sans Serif"}) {
        QFont font{QString::fromLatin1(family)};
        font.setPixelSize(11);
        EXPECT_EQ(QFontInfo(font).family(), QLatin1String(family));
    }
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(11);
    bold.setBold(true);
    EXPECT_EQ(QFontInfo(bold).family(), "Tahoma");
    EXPECT_TRUE(QFontInfo(bold).bold());
    // Tahoma 8 pt is narrow enough for the calculator's status hint in a 350 pixel window.
    QFont regular(QStringLiteral("Tahoma"));
    regular.setPixelSize(11);
    EXPECT_LT(QFontMetrics(regular).horizontalAdvance(
                  QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock "
                                 "with \"=\".")),
              340);
}

}  // namespace
