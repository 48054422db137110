// The about dialog leaves its pictures and its version page until it is first shown; shown, it
// looks as if they had been there from the start.
#include "about/TkxAboutForm.h"
#include "support/ErrorRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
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
    TkxAboutForm form{nullptr};
};

TEST_F(AboutFirstShowTest, ShowsTheRunningProgramsFileAndThePictures)
{
    Show();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(Text("lblEXE"), program.fileName());
    EXPECT_FALSE(Text("lblDateEXE").trimmed().isEmpty());
    EXPECT_FALSE(Find<QLabel>("imLogo")->pixmap().isNull());
    EXPECT_FALSE(Find<QPushButton>("btPay")->icon().isNull());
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

    form.ShowVersionInfo(path);
    Show();
    EXPECT_EQ(Text("lblEXE"), QStringLiteral("notes.txt"));
    // And showing it again changes nothing either.
    form.hide();
    Show();
    EXPECT_EQ(Text("lblEXE"), QStringLiteral("notes.txt"));
}

}  // namespace
