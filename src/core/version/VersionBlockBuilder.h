#pragma once

#include "core/version/FixedFileInfo.h"
#include "core/version/VersionBlockFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The texts of one string table, in the order they are written.
struct VersionStringTable {
    VersionTranslation Translation;
    std::vector<std::pair<QString, QString>> Strings;  // key, value
};

// Everything a version block holds. An absent part is left out of the block altogether:
// no Fixed gives a root without value, no Translations gives no VarFileInfo node, no
// StringTables gives no StringFileInfo node.
struct VersionBlockContent {
    std::optional<FixedFileInfo> Fixed;
    std::optional<std::vector<VersionTranslation>> Translations;
    std::vector<VersionStringTable> StringTables;
};

namespace version {

// The block in the VS_VERSIONINFO layout. Raises std::length_error when a node would outgrow
// the 16-bit length fields.
QByteArray buildVersionBlock(const VersionBlockContent& content);

}  // namespace version
