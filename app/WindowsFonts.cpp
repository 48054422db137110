/*
 * Adds Wine's font files to the application's fonts, skipping a file that is absent or whose
 * family the system already offers.
 */
#include "app/WindowsFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

namespace {

struct FontFile {
    const char* family;
    const char* path;
};

constexpr FontFile kFontFiles[] = {
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
    {"Tahoma", "/usr/share/wine/fonts/tahomabd.ttf"},
    {"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf"},
};

}  // namespace

void RegisterWindowsFonts()
{
    // Read once, before the loop: the first Tahoma file would otherwise make the family known and
    // the second would be skipped.
    const QStringList known = QFontDatabase::families();
    for (const FontFile& font : kFontFiles) {
        const QString path = QString::fromLatin1(font.path);
        if (known.contains(QLatin1String(font.family), Qt::CaseInsensitive) || !QFile::exists(path))
            continue;
        QFontDatabase::addApplicationFont(path);
    }
}
