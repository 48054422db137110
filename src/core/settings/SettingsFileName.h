#pragma once

#include <QString>

#include <functional>

class QFileInfo;

// The settings file beside an executable takes the executable's name with the extension ".ini".
// The extension is the part from the last '.' that comes after the last '/', backslash or colon;
// a name without one gets ".ini" appended.
QString settingsFileNameFor(const QString& executablePath);

// What decides where a run keeps its settings.
struct SettingsSearch {
    QString executablePath;
    // $XDG_CONFIG_HOME as found, possibly empty or not set at all.
    QString configHome;
    // The user's home folder.
    QString home;
    // Whether the user may create files in a folder.
    std::function<bool(const QString& folder)> mayCreateFilesIn;
    // Whether a folder is one of the system's, shared by every user (isSystemFolder).
    std::function<bool(const QString& folder)> isSystemFolder;
};

// The settings file of a run, in this order:
//  1. the file beside the executable, when it exists (also as a folder, a pipe or a symbolic
//     link, dangling or not: what is there is the user's and is never passed over);
//  2. the file beside the executable, when the user may create files in its folder;
//     neither applies to an executable in a system folder: a file there, made by a run as root,
//     would be every user's, and one that is there already is passed over;
//  3. vantor-velt/vantor-velt.ini in the user's configuration folder: configHome when it is
//     an absolute path that is no file or anything else but a folder, otherwise
//     <home>/.config. Without an absolute home there is no such folder, and the file beside
//     the executable stays the choice (whose write then fails and is reported).
QString chooseSettingsFile(const SettingsSearch& search);

// Whether something is there, even a symbolic link that leads nowhere.
bool isTaken(const QFileInfo& info);

// Whether the calling user may create files in `folder`: it is a folder, and searchable and
// writable for them. Root may everywhere except on a read-only file system.
bool mayCreateFilesIn(const QString& folder);

// Whether `folder` is one of the system's, where installed programs live (on Linux; Windows
// keeps a rule of its own): owned by root, and at or under /usr, /opt, /bin, /sbin or /lib (and
// its 32- and 64-bit kin), links followed. A folder there that a user owns (a per-user install)
// is none.
bool isSystemFolder(const QString& folder);

// The settings file that the program at `executablePath` would choose now (on Linux by
// chooseSettingsFile with the user's folders): the planner asks it of the calculator beside it.
QString settingsFileNameOf(const QString& executablePath);

// The settings file of the running program: chosen by chooseSettingsFile at the first call,
// which the program makes as it starts, and kept for the rest of the run, so the first-start
// check, the reading and the writing all use one file.
QString settingsFileName();

// Creates the folders missing on the way to `settingsFile`, each with mode 0700 (the user's
// settings are no one else's business). Folders that exist are left as they are. A folder that
// cannot be created is left to the write that follows, which fails and reports the file.
void createSettingsFolder(const QString& settingsFile);
