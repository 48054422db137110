// Where the settings live on Linux: the account's folders and rights as the kernel sees them.
#include "core/settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userHome()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.startsWith(u'/')) return home;
    // HOME unset or unusable: the account's own entry still knows the home folder.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
        return QFile::decodeName(account->pw_dir);
    }
    return {};
}

}  // namespace

bool mayCreateFilesIn(const QString& folder)
{
    // access() asks with the real user's rights and knows read-only file systems.
    return QFileInfo(folder).isDir() &&
           access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool isSystemFolder(const QString& folder)
{
    static const QString kSystemTrees[] = {QStringLiteral("/usr"),   QStringLiteral("/opt"),
                                           QStringLiteral("/bin"),   QStringLiteral("/sbin"),
                                           QStringLiteral("/lib"),   QStringLiteral("/lib32"),
                                           QStringLiteral("/lib64"), QStringLiteral("/libx32")};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) return false;
    const bool inSystemTree =
        std::any_of(std::begin(kSystemTrees), std::end(kSystemTrees), [&](const QString& tree) {
            return canonical == tree || canonical.startsWith(tree + u'/');
        });
    struct stat status {};
    return inSystemTree && stat(QFile::encodeName(canonical).constData(), &status) == 0 &&
           status.st_uid == 0;
}

QString settingsFileNameOf(const QString& executablePath)
{
    return chooseSettingsFile({executablePath, qEnvironmentVariable("XDG_CONFIG_HOME"), userHome(),
                               mayCreateFilesIn, isSystemFolder});
}

QString settingsFileName()
{
    static const QString decided = settingsFileNameOf(QCoreApplication::applicationFilePath());
    return decided;
}

void createSettingsFolder(const QString& settingsFile)
{
    const QString folder = QFileInfo(settingsFile).absolutePath();
    // Only the missing part of the path is made, from the outermost missing folder inwards.
    QStringList missing;
    for (QString path = folder; !isTaken(QFileInfo(path)); path = QFileInfo(path).path()) {
        missing.prepend(path);
    }
    for (const QString& path : missing) {
        if (mkdir(QFile::encodeName(path).constData(), 0700) != 0) return;
    }
}
