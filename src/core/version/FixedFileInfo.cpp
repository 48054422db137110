#include "core/version/FixedFileInfo.h"

#include <QtEndian>

#include <array>

namespace version {

namespace {

// The words in their order in the 52-byte layout.
std::array<quint32 FixedFileInfo::*, 13> words()
{
    return {&FixedFileInfo::Signature,        &FixedFileInfo::StrucVersion,
            &FixedFileInfo::FileVersionMS,    &FixedFileInfo::FileVersionLS,
            &FixedFileInfo::ProductVersionMS, &FixedFileInfo::ProductVersionLS,
            &FixedFileInfo::FileFlagsMask,    &FixedFileInfo::FileFlags,
            &FixedFileInfo::FileOS,           &FixedFileInfo::FileType,
            &FixedFileInfo::FileSubtype,      &FixedFileInfo::FileDateMS,
            &FixedFileInfo::FileDateLS};
}

}  // namespace

QByteArray serializeFixedFileInfo(const FixedFileInfo& info)
{
    QByteArray data(FixedFileInfo::Size, '\0');
    int offset = 0;
    for (auto word : words()) {
        qToLittleEndian<quint32>(info.*word, data.data() + offset);
        offset += 4;
    }
    return data;
}

std::optional<FixedFileInfo> parseFixedFileInfo(const QByteArray& data)
{
    if (data.size() < FixedFileInfo::Size) return std::nullopt;
    FixedFileInfo info;
    int offset = 0;
    for (auto word : words()) {
        info.*word = qFromLittleEndian<quint32>(data.constData() + offset);
        offset += 4;
    }
    if (info.Signature != FixedFileInfo::SignatureValue) return std::nullopt;
    return info;
}

}  // namespace version
