// The version resource of a Windows executable, read through the system's own version API.
#include "core/version/FileVersionBlock.h"
#include "core/version/SystemVersionQuery.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

namespace version {

namespace {

// A version block's lengths are 16-bit: the API never needs a bigger buffer.
constexpr quint32 MaxBlockSize = 0x10000;

std::wstring nativePath(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName).toStdWString();
}

}  // namespace

quint32 getFileVersionInfoSize(const QString& fileName)
{
    DWORD handle = 0;
    return GetFileVersionInfoSizeW(nativePath(fileName).c_str(), &handle);
}

QByteArray getFileVersionInfo(const QString& fileName, quint32 size)
{
    if (size == 0) return QByteArray();
    // The system copies as much of the block as the buffer holds.
    QByteArray buffer(qsizetype(std::min(size, MaxBlockSize)), '\0');
    if (!GetFileVersionInfoW(nativePath(fileName).c_str(), 0, DWORD(buffer.size()), buffer.data()))
        return QByteArray();
    return buffer;
}

std::optional<QByteArray> confirmWithSystem(const QByteArray& block, QStringView path,
                                            std::optional<QByteArray> found)
{
    if (!found) return found;
    const qsizetype size = found->size();
    const std::wstring subBlock = path.toString().toStdWString();
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.constData(), subBlock.c_str(), &value, &length) || !value)
        return std::nullopt;
    const auto* start = static_cast<const char*>(value);
    if (start < block.constData() || start + size > block.constData() + block.size())
        return std::nullopt;
    return QByteArray(start, size);
}

}  // namespace version
