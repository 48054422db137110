#include "core/settings/SettingsFileName.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kConfigFolderName = QStringLiteral("vantor-velt");
const QString kConfigFileName = QStringLiteral("vantor-velt.ini");

bool isAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}

// A configured folder counts unless it is relative or names something other than a folder;
// one that does not exist yet is created when the settings are first written.
bool isUsableConfigHome(const QString& configHome)
{
    if (!isAbsolute(configHome)) return false;
    const QFileInfo info(configHome);
    return !isTaken(info) || info.isDir();
}

QString withoutTrailingSlashes(QString path)
{
    while (path.endsWith(u'/')) path.chop(1);
    return path;
}

}  // namespace

QString settingsFileNameFor(const QString& executablePath)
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

QString chooseSettingsFile(const SettingsSearch& search)
{
    QString besideExecutable = settingsFileNameFor(search.executablePath);
    const QFileInfo beside(besideExecutable);
    if (!search.isSystemFolder(beside.absolutePath()) &&
        (isTaken(beside) || search.mayCreateFilesIn(beside.absolutePath()))) {
        return besideExecutable;
    }

    QString configHome;
    if (isUsableConfigHome(search.configHome)) {
        configHome = search.configHome;
    } else if (isAbsolute(search.home)) {
        configHome = withoutTrailingSlashes(search.home) + QStringLiteral("/.config");
    } else {
        return besideExecutable;
    }
    return withoutTrailingSlashes(configHome) + u'/' + kConfigFolderName + u'/' + kConfigFileName;
}

bool isTaken(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}
