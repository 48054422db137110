#pragma once

// Shared pieces of the version block layout (VS_VERSIONINFO). Every node is
//   wLength (bytes of the node, children included), wValueLength, wType (0 binary, 1 text),
//   key (UTF-16LE, null-terminated), padding to 32 bits, value, padding to 32 bits, children.
// A text value's wValueLength counts UTF-16 units including its null; a binary one counts bytes.
// Offsets are aligned relative to the start of the block.

#include <QString>
#include <QtGlobal>

namespace VersionBlockFormat {

inline constexpr int HeaderSize = 6;
inline constexpr int MaxNodeLength = 0xFFFF;
inline constexpr quint16 BinaryType = 0;
inline constexpr quint16 TextType = 1;

inline constexpr char RootKey[] = "VS_VERSION_INFO";
inline constexpr char StringFileInfoKey[] = "StringFileInfo";
inline constexpr char VarFileInfoKey[] = "VarFileInfo";
inline constexpr char TranslationKey[] = "Translation";

constexpr qsizetype align4(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

}  // namespace VersionBlockFormat

// One entry of the translation table: a language identifier and a code page.
struct VersionTranslation {
    quint16 Language = 0;
    quint16 CodePage = 0;

    friend bool operator==(const VersionTranslation&, const VersionTranslation&) = default;
};

namespace version {

// The string-table key of a translation: language then code page, four upper-case hexadecimal
// digits each ("040904E4" for 0x0409 / 1252).
QString stringTableKey(VersionTranslation translation);

}  // namespace version
