#pragma once

#include <QString>

// The settings file sits beside the executable and takes its name with the extension ".ini".
// The extension is the part from the last '.' that comes after the last '/', backslash or colon;
// a name without one gets ".ini" appended.
QString SettingsFileNameFor(const QString& executablePath);

// The settings file of the running program, worked out anew on every call from
// QCoreApplication::applicationFilePath().
QString SettingsFileName();
