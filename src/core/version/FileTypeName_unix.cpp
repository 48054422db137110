#include "core/version/FileTypeName.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace version {

namespace {

constexpr qsizetype MaxTypeNameLength = 80;

}  // namespace

QString fileTypeName(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return QString();
    const QString comment = QMimeDatabase().mimeTypeForFile(fileName).comment();
    return comment.left(comment.indexOf(QChar(u'\0'))).left(MaxTypeNameLength);
}

}  // namespace version
