#include "core/version/FileTypeName.h"

#include <QDir>
#include <QFileInfo>

// windows.h first: the shell's headers build on it.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace version {

QString fileTypeName(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return QString();
    // The type goes by the name's extension, as Explorer's Type column does. The shell asks COM,
    // which a thread must have set up first; the GUI thread has it from Qt.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHFILEINFOW info{};
    const std::wstring path = QDir::toNativeSeparators(fileName).toStdWString();
    const bool found = SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                      SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES) != 0;
    if (SUCCEEDED(com)) CoUninitialize();
    if (!found) return QString();
    // szTypeName holds 80 characters, the same bound the Linux side keeps.
    return QString::fromWCharArray(info.szTypeName);
}

}  // namespace version
