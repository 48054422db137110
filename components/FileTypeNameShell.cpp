/*
 * Asks the Windows shell how it describes a file's type; an empty name, a missing file or a failed
 * query gives an empty string.
 */
#include "components/FileTypeName.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <shellapi.h>

QString FileTypeName(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return QString();
    SHFILEINFOW info{};
    // Kept in a variable so that the c_str() pointer stays valid.
    const std::wstring path = QDir::toNativeSeparators(fileName).toStdWString();
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME))
        return QString();
    // szTypeName holds 80 characters, the same bound the Linux side keeps.
    return QString::fromWCharArray(info.szTypeName);
}
