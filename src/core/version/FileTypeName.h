#pragma once

#include <QString>

namespace version {

// The desktop's name for the type of the file at `fileName` ("Application", "ELF executable"),
// at most 80 characters; empty when there is no such file.
QString fileTypeName(const QString& fileName);

}  // namespace version
