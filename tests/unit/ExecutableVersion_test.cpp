// The version information the build puts into vantor-velt, read back from the executable file.

#include "core/version/FileVersionBlock.h"
#include "core/version/FileVersionInfo.h"
#include "core/version/VersionBlockQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString Executable = QStringLiteral(VELT_EXECUTABLE);

// 1.0.0 -> 1.0.0.0, as the build writes the file version.
QString FourPartVersion()
{
    QStringList parts = QStringLiteral(VELT_PROJECT_VERSION).split(u'.');
    while (parts.size() < 4) parts.append(QStringLiteral("0"));
    return parts.join(u'.');
}

TEST(ExecutableVersionTest, ReaderFindsTheBuildsTexts)
{
    FileVersionInfo info;
    version::readFileVersionInfo(Executable, info);
    EXPECT_FALSE(info.TypeName.isEmpty());
    EXPECT_EQ(info.ProductName, "Vantor Velt");
    EXPECT_EQ(info.CompanyName, "Vantor Velt developers");
    EXPECT_EQ(info.FileDescription, "Bitrate calculator for video encoding");
    EXPECT_EQ(info.FileVersion, FourPartVersion());
    EXPECT_EQ(info.ProductVersion, QStringLiteral(VELT_PROJECT_VERSION));
    EXPECT_EQ(info.LegalCopyRight, QString::fromUtf8("Copyright © 2026 Vantor Velt developers"));
    EXPECT_EQ(info.InternalName, "vantor-velt");
    EXPECT_EQ(info.OriginalFileName, QFileInfo(Executable).fileName());
    EXPECT_TRUE(info.LegalTradeMarks.isEmpty());
    EXPECT_TRUE(info.Comments.isEmpty());
    EXPECT_TRUE(info.SpecialBuild.isEmpty());
    EXPECT_TRUE(info.PrivateBuild.isEmpty());
    EXPECT_EQ(info.FileType, "Application");
    EXPECT_EQ(info.IsPreRelease, bool(VELT_PRERELEASE_BUILD));
    EXPECT_FALSE(info.IsDebug || info.IsPatched || info.IsPrivateBuild || info.IsSpecialBuild ||
                 info.IsInfoInferred);
}

TEST(ExecutableVersionTest, FixedInformationCarriesTheVersionNumbers)
{
    const QByteArray block =
        version::getFileVersionInfo(Executable, version::getFileVersionInfoSize(Executable));
    ASSERT_FALSE(block.isEmpty());
    const std::optional<FixedFileInfo> fixed = version::readFixedFileInfo(block);
    ASSERT_TRUE(fixed);

    const QStringList parts = FourPartVersion().split(u'.');
    const quint32 most = parts[0].toUInt() << 16 | parts[1].toUInt();
    const quint32 least = parts[2].toUInt() << 16 | parts[3].toUInt();
    EXPECT_EQ(fixed->FileVersionMS, most);
    EXPECT_EQ(fixed->FileVersionLS, least);
    EXPECT_EQ(fixed->ProductVersionMS, most);
    EXPECT_EQ(fixed->ProductVersionLS, least);
    EXPECT_EQ(fixed->FileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->FileFlags, VELT_PRERELEASE_BUILD ? FileFlag::PreRelease : 0u);
    EXPECT_EQ(fixed->FileType, FileTypeValue::Application);
    EXPECT_EQ(version::readTranslations(block), (std::vector<VersionTranslation>{{0x0409, 1252}}));
}

// Cuts at the start, through the header, through the version block itself and, in an ELF file,
// whose section header table comes last, just short of the end. A Windows executable's
// resources need not come last, and the system reads them without what follows them.
TEST(ExecutableVersionTest, TruncatedCopiesHaveNoVersion)
{
    QFile file(Executable);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray block =
        version::getFileVersionInfo(Executable, version::getFileVersionInfoSize(Executable));
    ASSERT_GE(block.size(), 2);
    // The system's copy may carry room of its own after the block, whose first word is its length.
    const QByteArray stored = block.left(quint8(block[0]) | quint8(block[1]) << 8);
    const qsizetype blockAt = bytes.indexOf(stored);
    ASSERT_GT(blockAt, 0);

    QTemporaryDir dir;
    const QString copy = dir.filePath("vantor-velt");
    std::vector<qsizetype> cuts{0,  4,       20,          63,
                                64, blockAt, blockAt + 7, blockAt + stored.size() - 1};
#ifndef _WIN32
    cuts.insert(cuts.end(), {bytes.size() / 2, bytes.size() - 64, bytes.size() - 1});
#endif
    for (qsizetype length : cuts) {
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes.left(length)), length);
        out.close();

        EXPECT_EQ(version::getFileVersionInfoSize(copy), 0u) << "length " << length;
        FileVersionInfo info;
        version::readFileVersionInfo(copy, info);
        EXPECT_TRUE(info.ProductName.isEmpty()) << "length " << length;
        EXPECT_TRUE(info.FileType.isEmpty()) << "length " << length;
        EXPECT_FALSE(info.IsPreRelease) << "length " << length;
    }

    // The whole copy reads like the original: the reader goes by the file, not the process.
    QFile out(copy);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.close();
    EXPECT_EQ(version::getFileVersionInfo(copy, version::getFileVersionInfoSize(copy)), block);
}

// The Windows file reader, a program of its own in Explorer's eyes, says what it is.
TEST(ExecutableVersionTest, TheWindowsFileReaderHasItsOwn)
{
#ifndef VELT_READER_EXECUTABLE
    GTEST_SKIP() << "only the Windows file reader carries a version resource";
#else
    const QString reader = QStringLiteral(VELT_READER_EXECUTABLE);
    FileVersionInfo info;
    version::readFileVersionInfo(reader, info);
    EXPECT_EQ(info.ProductName, "Vantor Velt");
    EXPECT_EQ(info.FileDescription, "Video file reader of Vantor Velt");
    EXPECT_EQ(info.FileVersion, FourPartVersion());
    EXPECT_EQ(info.ProductVersion, QStringLiteral(VELT_PROJECT_VERSION));
    EXPECT_EQ(info.InternalName, "vantor-velt-probe");
    EXPECT_EQ(info.OriginalFileName, "vantor-velt-probe.exe");
    EXPECT_EQ(info.LegalCopyRight, QString::fromUtf8("Copyright © 2026 Vantor Velt developers"));
    EXPECT_EQ(info.FileType, "Application");
    EXPECT_EQ(info.IsPreRelease, bool(VELT_PRERELEASE_BUILD));
#endif
}

}  // namespace
