#pragma once

#include "core/version/FixedFileInfo.h"
#include "core/version/VersionBlockFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace version {

// The value bytes of the node at `path` in a version block. The path names nodes from the
// root, separated by backslashes: "\" is the root (its value is the fixed file information),
// "\VarFileInfo\Translation" the translation table, "\StringFileInfo\040904E4\CompanyName" a
// text. Keys match without regard to letter case. Nothing when the path is not in the block or
// the block is malformed on the way there; nothing outside the block is ever read.
std::optional<QByteArray> verQueryValue(const QByteArray& block, QStringView path);

// The text at `path`, up to its first null character.
std::optional<QString> verQueryText(const QByteArray& block, QStringView path);

// The entries of the translation table, empty when the block has none.
std::vector<VersionTranslation> readTranslations(const QByteArray& block);

// The fixed file information at the root, when present and signed.
std::optional<FixedFileInfo> readFixedFileInfo(const QByteArray& block);

}  // namespace version
