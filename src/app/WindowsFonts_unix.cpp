#include "app/WindowsFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

namespace {

void registerFont(const char* family, const char* path)
{
    const QString file = QString::fromLatin1(path);
    if (QFontDatabase::families().contains(QLatin1String(family), Qt::CaseInsensitive) ||
        !QFile::exists(file))
        return;
    QFontDatabase::addApplicationFont(file);
}

}  // namespace

void registerWindowsFonts()
{
    // Only the regular face: the bold one shipped beside it is hardly heavier than the regular,
    // while the emboldened regular face gives captions a clear bold with the same metrics.
    registerFont("Tahoma", "/usr/share/wine/fonts/tahoma.ttf");
}

void registerClassicFont()
{
    registerFont("MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf");
}
