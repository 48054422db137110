#include "settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kConfigFolderName = QStringLiteral("vantor-velt");
const QString kConfigFileName = QStringLiteral("vantor-velt.ini");

bool IsAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}

// Something is there, even a symbolic link that leads nowhere.
bool IsTaken(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

// A configured folder counts unless it is relative or names something other than a folder;
// one that does not exist yet is created when the settings are first written.
bool IsUsableConfigHome(const QString& configHome)
{
    if (!IsAbsolute(configHome)) return false;
    const QFileInfo info(configHome);
    return !IsTaken(info) || info.isDir();
}

QString WithoutTrailingSlashes(QString path)
{
    while (path.endsWith(u'/')) path.chop(1);
    return path;
}

QString UserHome()
{
    const QString home = qEnvironmentVariable("HOME");
    if (IsAbsolute(home)) return home;
    // HOME unset or unusable: the account's own entry still knows the home folder.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
        return QFile::decodeName(account->pw_dir);
    }
    return {};
}

}  // namespace

QString SettingsFileNameFor(const QString& executablePath)
{
    // Backslash and colon never occur as separators on Linux, but counting them keeps the rule
    // the same for any path text it is given.
    for (qsizetype i = executablePath.size() - 1; i >= 0; --i) {
        const QChar c = executablePath.at(i);
        if (c == u'.') {
            return executablePath.left(i) + QStringLiteral(".ini");
        }
        if (c == u'/' || c == u'\\' || c == u':') {
            break;
        }
    }
    return executablePath + QStringLiteral(".ini");
}

QString ChooseSettingsFile(const SettingsSearch& search)
{
    const QString besideExecutable = SettingsFileNameFor(search.executablePath);
    const QFileInfo beside(besideExecutable);
    if (IsTaken(beside) || search.mayCreateFilesIn(beside.absolutePath())) {
        return besideExecutable;
    }

    QString configHome;
    if (IsUsableConfigHome(search.configHome)) {
        configHome = search.configHome;
    } else if (IsAbsolute(search.home)) {
        configHome = WithoutTrailingSlashes(search.home) + QStringLiteral("/.config");
    } else {
        return besideExecutable;
    }
    return WithoutTrailingSlashes(configHome) + u'/' + kConfigFolderName + u'/' + kConfigFileName;
}

bool MayCreateFilesIn(const QString& folder)
{
    // access() asks with the real user's rights and knows read-only file systems.
    return QFileInfo(folder).isDir() &&
           access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString SettingsFileName()
{
    static const QString decided = ChooseSettingsFile(
        {QCoreApplication::applicationFilePath(), qEnvironmentVariable("XDG_CONFIG_HOME"),
         UserHome(), MayCreateFilesIn});
    return decided;
}

void CreateSettingsFolder(const QString& settingsFile)
{
    const QString folder = QFileInfo(settingsFile).absolutePath();
    // Only the missing part of the path is made, from the outermost missing folder inwards.
    QStringList missing;
    for (QString path = folder; !IsTaken(QFileInfo(path)); path = QFileInfo(path).path()) {
        missing.prepend(path);
    }
    for (const QString& path : missing) {
        if (mkdir(QFile::encodeName(path).constData(), 0700) != 0) return;
    }
}
