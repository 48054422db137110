#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace version {

// The contents of the section called `name` in the ELF file at `fileName` (32- or 64-bit,
// little-endian), read from the file through its section header table. Nothing when the file
// is missing, not such an ELF file, has no such section (or one without contents), is
// truncated or malformed, or the section is larger than `maxSize` bytes. Every offset and size
// in the file is checked against the file's length before it is used.
std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView name,
                                         qint64 maxSize);

}  // namespace version
