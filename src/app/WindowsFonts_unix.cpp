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
    // Only the regular face: the bold one shipped beside it is hardly heavier than the regular,
    // while the emboldened regular face gives captions a clear bold with the same metrics.
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
    {"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf"},
};

}  // namespace

void registerWindowsFonts()
{
    const QStringList known = QFontDatabase::families();
    for (const FontFile& font : kFontFiles) {
        const QString path = QString::fromLatin1(font.path);
        if (known.contains(QLatin1String(font.family), Qt::CaseInsensitive) || !QFile::exists(path))
            continue;
        QFontDatabase::addApplicationFont(path);
    }
}
