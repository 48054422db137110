// The ways a video file reaches the calculator through the host: the window's drop, enabled by
// the host, with names kept byte for byte, and the program's arguments.
#include "app/VideoFileEntry.h"
#include "app/Host.h"
#include "support/ErrorRecorder.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLockHint =
    QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock with \"=\".");

void Drop(MainWindow& window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
}

class VideoFileEntryTest : public ::testing::Test {
  protected:
    VideoFileEntryTest()
    {
        // A settings file: no first-start about box, which would wait for a click.
        const QString settings = dir.filePath(QStringLiteral("vantor-velt.ini"));
        QFile file(settings);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Velt]\n");
        file.close();
        host = std::make_unique<Host>(settings);
        host->start();
    }

    QString Status() const { return host->mainWindow().statusLine()->simpleText(); }
    bool WaitForStatus(const QString& text) const
    {
        return QTest::qWaitFor([&] { return Status() == text; }, 10000);
    }

    // The names the window hands on for a drop of `urls`.
    QList<QByteArray> DroppedNames(const QList<QUrl>& urls)
    {
        QList<QByteArray> names;
        const QMetaObject::Connection seen =
            QObject::connect(&host->mainWindow(), &MainWindow::filesDropped, &host->mainWindow(),
                             [&](const QList<QByteArray>& fileNames) { names = fileNames; });
        Drop(host->mainWindow(), urls);
        QObject::disconnect(seen);
        return names;
    }

    QTemporaryDir dir;
    ErrorRecorder errors;
    std::unique_ptr<Host> host;
};

TEST_F(VideoFileEntryTest, TheHostOpensTheWindowToDrops)
{
    EXPECT_TRUE(host->mainWindow().acceptDrops());
    EXPECT_EQ(Status(), kLockHint);
}

TEST_F(VideoFileEntryTest, ADropIsReadAndTheLockHintComesBackWithTheNextLock)
{
    // This test program has no file reader beside it: its report stands for any file's.
    Drop(host->mainWindow(), {QUrl::fromLocalFile(QStringLiteral("/tmp/episode.mkv"))});
    ASSERT_TRUE(WaitForStatus(QStringLiteral(
        "episode.mkv: the file reader vantor-velt-probe is missing (reinstall Vantor Velt)")))
        << Status().toStdString();
    host->calculator().calculator().clickLock(Calculator::FileSize);
    EXPECT_EQ(Status(), kLockHint);
    EXPECT_TRUE(host->mainWindow().statusLine()->toolTip().isEmpty());
}

TEST_F(VideoFileEntryTest, ADroppedNameIsTheFileSystemsSpelling)
{
    // On Windows a file URL's path is "/C:/…", which is no name of a file there.
    const QString path = dir.filePath(QStringLiteral("\u00e9pisode \"1\".mkv"));
    EXPECT_EQ(DroppedNames({QUrl::fromLocalFile(path)}), QList<QByteArray>{path.toUtf8()});
}

TEST_F(VideoFileEntryTest, ADroppedNameKeepsBytesThatAreNoUtf8)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are UTF-16: every one has a UTF-8 spelling";
#endif
    EXPECT_EQ(DroppedNames({QUrl::fromEncoded("file:///tmp/caf%E9%20%22x%22.mkv"),
                            QUrl(QStringLiteral("https://example.org/a.mkv"))}),
              QList<QByteArray>{QByteArray("/tmp/caf\xe9 \"x\".mkv")});
}

TEST_F(VideoFileEntryTest, ArgumentsAreReadOnceTheWindowIsUp)
{
    host->openVideoFiles({"/tmp/first.mkv", "/tmp/b.mkv"});
    EXPECT_TRUE(WaitForStatus(QStringLiteral(
        "first.mkv: the file reader vantor-velt-probe is missing (reinstall Vantor Velt)")))
        << Status().toStdString();
}

struct ArgumentCase {
    QList<QByteArray> arguments;
    QList<QByteArray> files;
};

class FileArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(FileArgumentsTest, NameTheFilesAfterTheProgram)
{
    EXPECT_EQ(fileArguments(GetParam().arguments), GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FileArgumentsTest,
    testing::Values(ArgumentCase{{"vantor-velt"}, {}},
                    ArgumentCase{{"vantor-velt", "a.mkv", "b c.mp4"}, {"a.mkv", "b c.mp4"}},
                    ArgumentCase{{"vantor-velt", "--", "-x.mkv"}, {"-x.mkv"}},
                    ArgumentCase{{"vantor-velt", "-x.mkv", "--"}, {"-x.mkv", "--"}},
                    ArgumentCase{{"vantor-velt", "", "\xff.mkv"}, {"\xff.mkv"}}));

}  // namespace
