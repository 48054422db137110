#include "core/settings/IniWriteError.h"

#include <QFileInfo>

IniWriteError::IniWriteError(const QString& fileName)
    : std::runtime_error("Unable to write to " +
                         QFileInfo(fileName).absoluteFilePath().toStdString())
{}
