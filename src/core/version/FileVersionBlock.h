#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The ELF section of an executable that holds its version block (a macro as well, for the
// assembler statement that fills it).
#define VELT_VERSION_SECTION ".vantor_version"
inline constexpr char VersionSectionName[] = VELT_VERSION_SECTION;

namespace version {

// The size in bytes of the version block stored in the file, 0 when it has none or the file
// cannot be read as an ELF file.
quint32 getFileVersionInfoSize(const QString& fileName);

// The file's version block in a zero-filled buffer of `size` bytes (a block longer than that is
// cut at `size`; no buffer grows past the 64 KiB a block can span); empty when the file has
// none or `size` is 0.
QByteArray getFileVersionInfo(const QString& fileName, quint32 size);

}  // namespace version
