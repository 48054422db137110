#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

// Windows only: the `size` bytes the system's VerQueryValue finds at `path` in `block`; nothing
// when it finds nothing or points outside the block.
std::optional<QByteArray> SystemVerQueryValue(const QByteArray& block, QStringView path,
                                              qsizetype size);
