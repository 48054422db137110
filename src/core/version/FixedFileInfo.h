#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The fixed part of a version block (the VS_FIXEDFILEINFO layout: thirteen little-endian
// 32-bit words, 52 bytes), in word order.
struct FixedFileInfo {
    static constexpr quint32 SignatureValue = 0xFEEF04BD;
    static constexpr quint32 StructVersion1 = 0x00010000;
    static constexpr int Size = 52;

    quint32 Signature = SignatureValue;
    quint32 StrucVersion = StructVersion1;
    quint32 FileVersionMS = 0;
    quint32 FileVersionLS = 0;
    quint32 ProductVersionMS = 0;
    quint32 ProductVersionLS = 0;
    quint32 FileFlagsMask = 0;  // byte offset 24
    quint32 FileFlags = 0;      // byte offset 28
    quint32 FileOS = 0;
    quint32 FileType = 0;     // byte offset 36
    quint32 FileSubtype = 0;  // byte offset 40
    quint32 FileDateMS = 0;
    quint32 FileDateLS = 0;

    friend bool operator==(const FixedFileInfo&, const FixedFileInfo&) = default;
};

// File flag bits.
namespace FileFlag {
inline constexpr quint32 Debug = 0x01, PreRelease = 0x02, Patched = 0x04, PrivateBuild = 0x08,
                         InfoInferred = 0x10, SpecialBuild = 0x20;
}

// File type values.
namespace FileTypeValue {
inline constexpr quint32 Unknown = 0, Application = 1, Dll = 2, Driver = 3, Font = 4,
                         VirtualDevice = 5, StaticLibrary = 7;
}

namespace version {

// The 52-byte little-endian form.
QByteArray serializeFixedFileInfo(const FixedFileInfo& info);

// Reads the fixed information from `data`; nothing when it is shorter than 52 bytes or does not
// start with the signature 0xFEEF04BD.
std::optional<FixedFileInfo> parseFixedFileInfo(const QByteArray& data);

}  // namespace version
