// The about dialog leaves its pictures, its version page and its font until it is first shown;
// shown, it looks as if they had been there from the start.
#include "support/ErrorRecorder.h"
#include "ui/about/AboutDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AboutFirstShowTest : public ::testing::Test {
  protected:
    template <class Widget>
    Widget* Find(const char* name)
    {
        auto* widget = form.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString Text(const char* label) { return Find<QLabel>(label)->text(); }

    void Show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    ErrorRecorder errors;
    AboutDialog form{nullptr};
};

TEST_F(AboutFirstShowTest, ShowsTheRunningProgramsFileAndThePictures)
{
    Show();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(Text("executableName"), program.fileName());
    EXPECT_FALSE(Text("executableDate").trimmed().isEmpty());
    EXPECT_FALSE(Find<QLabel>("logo")->pixmap().isNull());
    EXPECT_FALSE(Find<QPushButton>("payButton")->icon().isNull());
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(AboutFirstShowTest, AFileShownBeforeTheFirstShowingStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no version here\n");
    file.close();

    form.showVersionInfo(path);
    Show();
    EXPECT_EQ(Text("executableName"), QStringLiteral("notes.txt"));
    // And showing it again changes nothing either.
    form.hide();
    Show();
    EXPECT_EQ(Text("executableName"), QStringLiteral("notes.txt"));
}

TEST_F(AboutFirstShowTest, ShownItsTextsAndTabsAreInTheDialogsFontWithTheirOwnStyles)
{
    Show();
    for (const char* name : {"paymentText", "executableVersion", "creditsText"}) {
        const QFont font = Find<QLabel>(name)->font();
        EXPECT_EQ(font.families().value(0), "MS Sans Serif") << name;
        EXPECT_EQ(font.pixelSize(), 11) << name;
    }
    const QFont tabs = Find<QTabWidget>("pages")->tabBar()->font();
    EXPECT_EQ(tabs.families().value(0), "MS Sans Serif");
    EXPECT_EQ(tabs.pixelSize(), 11);
    // Texts with a font of their own keep it.
    const QFont copyright = Find<QLabel>("copyright")->font();
    EXPECT_EQ(copyright.family(), "Comic Sans MS");
    EXPECT_TRUE(copyright.italic());
    EXPECT_EQ(Find<QLabel>("executableName")->font().families().value(0), "Tahoma");
    EXPECT_TRUE(Find<QLabel>("executableName")->font().bold());
    // The tab captions were measured in the font they are drawn in.
    QTabBar* bar = Find<QTabWidget>("pages")->tabBar();
    const QFontMetrics metrics(tabs);
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_GE(bar->tabRect(i).width(), metrics.horizontalAdvance(bar->tabText(i))) << i;
}

}  // namespace
