// Where the settings live on Windows: beside the .exe, as a portable program keeps them; where
// that folder is not the user's to write (Program Files) and no file is there, in the user's
// own application data, the place Windows gives such programs.
#include "core/settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

bool MayCreateFilesIn(const QString& folder)
{
    // Access lists, not mode bits, decide on Windows: the one sure answer is to try.
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("vantor-velt-XXXXXX.tmp")));
    return probe.open();
}

QString SettingsFileName()
{
    static const QString decided = [] {
        const QString beside = SettingsFileNameFor(QCoreApplication::applicationFilePath());
        const QFileInfo info(beside);
        if (info.exists() || MayCreateFilesIn(info.absolutePath())) return beside;
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
               QStringLiteral("/vantor-velt.ini");
    }();
    return decided;
}

void CreateSettingsFolder(const QString& settingsFile)
{
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
}
