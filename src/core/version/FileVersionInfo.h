#pragma once

#include "core/version/FixedFileInfo.h"

#include <QString>
#include <QtGlobal>

// What is known about a program file: its type name, the twelve texts of its version block,
// a description of its file type and six file flags.
struct FileVersionInfo {
    QString TypeName, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyRight,
        LegalTradeMarks, OriginalFileName, ProductName, ProductVersion, Comments, SpecialBuild,
        PrivateBuild, FileType;
    bool IsDebug = false, IsPreRelease = false, IsSpecialBuild = false, IsPrivateBuild = false,
         IsPatched = false, IsInfoInferred = false;
};

namespace version {

// Fills every field of `info` from the file at `fileName`. Never raises: whatever cannot be
// found (no file, no version block, no translation, a missing key) stays empty or false.
void readFileVersionInfo(const QString& fileName, FileVersionInfo& info);

// The text for the file type (and, for drivers, fonts and virtual devices, the subtype).
QString fileTypeDescription(const FixedFileInfo& fixed);

// True when `flag` is set both in the file-flags mask and in the file flags.
bool hasFileFlag(const FixedFileInfo& fixed, quint32 flag);

}  // namespace version
