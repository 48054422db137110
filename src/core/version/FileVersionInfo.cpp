#include "core/version/FileVersionInfo.h"

#include "core/version/FileTypeName.h"
#include "core/version/FileVersionBlock.h"
#include "core/version/VersionBlockQuery.h"

#include <array>

namespace version {

namespace {

QString driverDescription(quint32 subtype)
{
    static const std::array<const char*, 11> names = {"Unknown Driver",       "Printer Driver",
                                                      "Keyboard Driver",      "Language Driver",
                                                      "Display Driver",       "Mouse Driver",
                                                      "Network Driver",       "System Driver",
                                                      "InstallableDriver",    "Sound Driver",
                                                      "Communications Driver"};
    return subtype < names.size() ? QString::fromLatin1(names[subtype]) : QString();
}

QString fontDescription(quint32 subtype)
{
    static const std::array<const char*, 4> names = {"Unknown Font", "Raster Font", "Vector Font",
                                                     "Truetype Font"};
    return subtype < names.size() ? QString::fromLatin1(names[subtype]) : QString();
}

}  // namespace

QString fileTypeDescription(const FixedFileInfo& fixed)
{
    switch (fixed.FileType) {
        case FileTypeValue::Unknown:
            return QStringLiteral("Unknown");
        case FileTypeValue::Application:
            return QStringLiteral("Application");
        case FileTypeValue::Dll:
            return QStringLiteral("DLL");
        case FileTypeValue::Driver:
            return driverDescription(fixed.FileSubtype);
        case FileTypeValue::Font:
            return fontDescription(fixed.FileSubtype);
        case FileTypeValue::VirtualDevice:
            return QStringLiteral("Virtual Defice Identifier = ") +
                   QStringLiteral("%1").arg(fixed.FileSubtype, 8, 16, QLatin1Char('0')).toUpper();
        case FileTypeValue::StaticLibrary:
            return QStringLiteral("Static-link Library");
        default:
            return QString();
    }
}

bool hasFileFlag(const FixedFileInfo& fixed, quint32 flag)
{
    return (flag & fixed.FileFlagsMask & fixed.FileFlags) == flag;
}

void readFileVersionInfo(const QString& fileName, FileVersionInfo& info)
{
    info = FileVersionInfo();
    info.TypeName = fileTypeName(fileName);

    const quint32 size = getFileVersionInfoSize(fileName);
    if (size == 0) return;
    const QByteArray block = getFileVersionInfo(fileName, size);
    if (block.isEmpty()) return;

    const std::vector<VersionTranslation> translations = readTranslations(block);
    if (!translations.empty()) {
        const QString table = stringTableKey(translations.front());
        const std::array<std::pair<const char*, QString*>, 12> keys = {{
            {"CompanyName", &info.CompanyName},
            {"FileDescription", &info.FileDescription},
            {"FileVersion", &info.FileVersion},
            {"InternalName", &info.InternalName},
            {"LegalCopyRight", &info.LegalCopyRight},
            {"LegalTradeMarks", &info.LegalTradeMarks},
            {"OriginalFileName", &info.OriginalFileName},
            {"ProductName", &info.ProductName},
            {"ProductVersion", &info.ProductVersion},
            {"Comments", &info.Comments},
            {"SpecialBuild", &info.SpecialBuild},
            {"PrivateBuild", &info.PrivateBuild},
        }};
        for (const auto& [key, field] : keys) {
            const QString path =
                QStringLiteral("\\StringFileInfo\\%1\\%2").arg(table, QLatin1String(key));
            *field = verQueryText(block, path).value_or(QString());
        }
    }

    if (std::optional<FixedFileInfo> fixed = readFixedFileInfo(block)) {
        info.IsDebug = hasFileFlag(*fixed, FileFlag::Debug);
        info.IsPreRelease = hasFileFlag(*fixed, FileFlag::PreRelease);
        info.IsSpecialBuild = hasFileFlag(*fixed, FileFlag::SpecialBuild);
        info.IsPrivateBuild = hasFileFlag(*fixed, FileFlag::PrivateBuild);
        info.IsPatched = hasFileFlag(*fixed, FileFlag::Patched);
        info.IsInfoInferred = hasFileFlag(*fixed, FileFlag::InfoInferred);
        info.FileType = fileTypeDescription(*fixed);
    }
}

}  // namespace version
