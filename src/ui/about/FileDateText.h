#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A file's date as the about box shows it: the locale's short date format, a space and its long
// time format without the time zone; the time is left out when it is exactly midnight. Empty
// for an invalid date (no such file).
QString fileDateText(const QDateTime& modified, const QLocale& locale);

// A QLocale time format without its time-zone field ("HH:mm:ss t" gives "HH:mm:ss"): the field,
// brackets that held only it, and one space that parted it from the rest go; quoted text stays.
QString withoutTimeZone(const QString& format);
