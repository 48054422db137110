#include "core/version/VersionBlockFormat.h"

namespace version {

QString stringTableKey(VersionTranslation translation)
{
    return QStringLiteral("%1%2")
        .arg(translation.Language, 4, 16, QLatin1Char('0'))
        .arg(translation.CodePage, 4, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace version
