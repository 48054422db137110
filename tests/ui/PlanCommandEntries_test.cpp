// "Copy as commands" in the copy button's menu while a set is held: the held plan's commands,
// as text a clipboard holds, which still name a file whose name is not UTF-8.
#include "VideoFileFixture.h"
#include "core/plan/ShellQuote.h"
#include "core/text/Utf8.h"

#include "support/RunShell.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

namespace {

class PlanCommandEntriesTest : public VideoFileReadingTest {
  protected:
    QAction* MenuAction(const char* name)
    {
        return velt.bitrateCopyMenu()->findChild<QAction*>(QString::fromUtf8(name));
    }

    QString Copied(const char* name)
    {
        QAction* action = MenuAction(name);
        if (!action) return {};
        QGuiApplication::clipboard()->clear();
        action->trigger();
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(PlanCommandEntriesTest, TheSetsCommandsFollowItsPlanInTheMenu)
{
    Read({clips.Path("clip.avi")});
    EXPECT_EQ(MenuAction("copyCommandsAction"), nullptr);  // one file is no set

    velt.calculator().clickLock(Calculator::Video);
    const QString season = clips.Folder() + QStringLiteral("/season");
    Read({QFile::encodeName(season)});
    QAction* commands = MenuAction("copyCommandsAction");
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands->text(), QStringLiteral("Copy as commands"));
    EXPECT_TRUE(commands->isEnabled());
    auto* menu = qobject_cast<QMenu*>(commands->parent());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    const qsizetype at = entries.indexOf(commands);
    ASSERT_GT(at, 0);
    EXPECT_EQ(entries.at(at - 1)->objectName(), QStringLiteral("copyPlanAction"));

    const QStringList plan = Copied("copyPlanAction").split(u'\n');
    const QString text = Copied("copyCommandsAction");
    ASSERT_TRUE(text.startsWith(u"#!/bin/sh\n")) << text.toStdString();
    // Each file's second pass at the plan's own -b:v, read from the set's folder.
    int files = 0;
    for (const QString& line : plan) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 10 || !fields[4].startsWith(u"-b:v ")) continue;
        ++files;
        const QString pass =
            QStringLiteral("ffmpeg -hide_banner -nostdin -n -i file:%1/%2 ").arg(season, fields[0]);
        const QString rate = QStringLiteral(" -c:v libx264 %1 -pass 2 ").arg(fields[4]);
        bool found = false;
        for (const QString& command : text.split(u'\n'))
            found = found || (command.startsWith(pass) && command.contains(rate));
        EXPECT_TRUE(found) << "no second pass for " << fields[0].toStdString() << " at "
                           << fields[4].toStdString() << " in:\n"
                           << text.toStdString();
    }
    EXPECT_EQ(files, 3);
}

// Latin-1 names, as a Linux folder holds them: the copied text is still UTF-8, and sh, given
// it, hands ffmpeg the name's own bytes.
TEST_F(PlanCommandEntriesTest, ACopiedNameThatIsNotUtf8StillNamesItsFile)
{
    QTemporaryDir folder;
    QFile clip(clips.Folder() + QStringLiteral("/season/ep1.mkv"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const QByteArray bytes = clip.readAll();
    const QByteArray path = QFile::encodeName(folder.path());
    const QList<QByteArray> names = {path + "/caf\xe9.mkv", path + "/plain.mkv"};
    for (const QByteArray& name : names) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    // Qt's folder removal reads names as text and would miss the Latin-1 one.
    const auto removal = qScopeGuard([&names] {
        for (const QByteArray& name : names) ::unlink(name.constData());
    });
    velt.calculator().clickLock(Calculator::Video);
    Read({path});
    const QString text = Copied("copyCommandsAction");
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(text::isUtf8(text.toUtf8()));

    // An ffmpeg that writes down its input's name.
    QTemporaryDir bin;
    QFile ffmpeg(QDir(bin.path()).filePath(QStringLiteral("ffmpeg")));
    ASSERT_TRUE(ffmpeg.open(QIODevice::WriteOnly));
    ffmpeg.write(
        "#!/bin/sh\nwhile [ \"$1\" != -i ]; do shift; done\n"
        "printf '%s\\0' \"$2\" >> \"$FFMPEG_LOG\"\n");
    ffmpeg.close();
    ffmpeg.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       bin.path() + ':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("FFMPEG_LOG"), bin.filePath(QStringLiteral("log")));
    const ShellResult run = runShell(text.toUtf8(), bin.path(), environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile log(bin.filePath(QStringLiteral("log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray latin1 = "file:" + path + "/caf\xe9.mkv";
    const QByteArray plain = "file:" + path + "/plain.mkv";
    // Both passes of each, in the set's order.
    EXPECT_EQ(log.readAll(), latin1 + '\0' + latin1 + '\0' + plain + '\0' + plain + '\0');
}

TEST_F(PlanCommandEntriesTest, ASetThatDoesNotFitOffersNoCommands)
{
    // Nine PCM streams over 15 hours take far more than a CD holds.
    VeltSettings settings = Settings();
    settings.audioStreams = 9;
    settings.audioFormat = 1;
    Start(settings);
    velt.calculator().clickLock(Calculator::Video);
    Read({clips.Path("five-hours.mkv"), clips.Path("ten-hours.mkv")});
    // Their own audio (none) fits; the calculator's nine PCM streams do not.
    ASSERT_NE(MenuAction("copyCommandsAction"), nullptr);
    EXPECT_TRUE(MenuAction("copyCommandsAction")->isEnabled());
    QAction* keep = MenuAction("keepAudioAction");
    ASSERT_NE(keep, nullptr);
    keep->toggle();
    QAction* commands = MenuAction("copyCommandsAction");
    ASSERT_NE(commands, nullptr);
    EXPECT_FALSE(commands->isEnabled());
    EXPECT_EQ(commands->toolTip(), QStringLiteral("The set does not fit: no commands encode it"));
}

}  // namespace
