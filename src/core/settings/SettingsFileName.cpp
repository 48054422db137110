#include "core/settings/SettingsFileName.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kConfigFolderName = QStringLiteral("vantor-velt");
const QString kConfigFileName = QStringLiteral("vantor-velt.ini");

bool IsAbsolute(const QString& path)
{
    return path.startsWith(u'/');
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
    if (!search.isSystemFolder(beside.absolutePath()) &&
        (IsTaken(beside) || search.mayCreateFilesIn(beside.absolutePath()))) {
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

bool IsTaken(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}
