#include "core/version/FileVersionBlock.h"

#include "core/version/ElfSection.h"
#include "core/version/SystemVersionQuery.h"

#include <algorithm>
#include <optional>

namespace version {

namespace {

// A version block's lengths are 16-bit, so a bigger section is not one of ours.
constexpr qint64 MaxBlockSize = 0x10000;

std::optional<QByteArray> readVersionSection(const QString& fileName)
{
    return readElfSection(fileName, QByteArrayView(VersionSectionName), MaxBlockSize);
}

}  // namespace

quint32 getFileVersionInfoSize(const QString& fileName)
{
    std::optional<QByteArray> block = readVersionSection(fileName);
    return block ? quint32(block->size()) : 0;
}

QByteArray getFileVersionInfo(const QString& fileName, quint32 size)
{
    std::optional<QByteArray> block = readVersionSection(fileName);
    if (!block || block->isEmpty() || size == 0) return QByteArray();
    QByteArray buffer(std::min(qint64(size), MaxBlockSize), '\0');
    std::copy_n(block->constData(), std::min(block->size(), buffer.size()), buffer.data());
    return buffer;
}

std::optional<QByteArray> confirmWithSystem(const QByteArray&, QStringView,
                                            std::optional<QByteArray> found)
{
    return found;
}

}  // namespace version
