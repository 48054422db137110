// Where the settings live on Windows: beside the .exe, as a portable program keeps them; where
// that folder is not the user's to write (Program Files) and no file is there, in the user's
// own application data, the place Windows gives such programs.
#include "core/settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

bool mayCreateFilesIn(const QString& folder)
{
    // Access lists, not mode bits, decide on Windows: the one sure answer is to try.
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("vantor-velt-XXXXXX.tmp")));
    return probe.open();
}

// The application data's folder is named after the application: the calculator's,
// "vantor-velt", which the planner takes too.
QString settingsFileNameOf(const QString& executablePath)
{
    const QString beside = settingsFileNameFor(executablePath);
    const QFileInfo info(beside);
    if (info.exists() || mayCreateFilesIn(info.absolutePath())) return beside;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/vantor-velt.ini");
}

QString settingsFileName()
{
    static const QString decided = settingsFileNameOf(QCoreApplication::applicationFilePath());
    return decided;
}

void createSettingsFolder(const QString& settingsFile)
{
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
}
