#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace version {

// The value the walk of a version block `found` at `path`, as the system's own reader confirms it.
// On Windows that is the system's VerQueryValue: it trusts the block's lengths, so it is only
// asked for a path the walk found inside the block, and its answer must lie there too; nothing
// when it finds nothing or points outside the block. Elsewhere there is no system reader and the
// walk's answer stands.
std::optional<QByteArray> confirmWithSystem(const QByteArray& block, QStringView path,
                                            std::optional<QByteArray> found);

}  // namespace version
