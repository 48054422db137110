#include "core/version/FileVersionInfo.h"
#include "core/version/FileVersionBlock.h"
#include "core/version/VersionBlockBuilder.h"
#include "support/ElfImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A language identifier and a code page. The pair links an entry of the translation list to the
// string table that carries the same pair.
constexpr VersionTranslation UsEnglish{0x0409, 1252};
constexpr VersionTranslation Swedish{0x041D, 1252};

// Raw numbers rather than the named constants, so that values without a name can be tried too.
struct TypeCase {
    quint32 type;
    quint32 subtype;
    const char* expected;
};

class FileTypeDescriptionTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FileTypeDescriptionTest, DescribesTypeAndSubtype)
{
    FixedFileInfo fixed;
    fixed.FileType = GetParam().type;
    fixed.FileSubtype = GetParam().subtype;
    EXPECT_EQ(version::fileTypeDescription(fixed), QString::fromLatin1(GetParam().expected));
}

// The subtype counts only for types 3, 4 and 5; type 1 gives the same text with 0 and with 9.
// Types 3 and 4 describe subtypes up to 10 and 3 and give an empty text above that. Type 5 prints
// its subtype as eight upper-case hex digits padded with zeros, so 0x1A2B becomes 00001A2B. Types
// outside the described ones give an empty text, not "Unknown", which belongs to type 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FileTypeDescriptionTest,
    ::testing::Values(
        TypeCase{0, 0, "Unknown"}, TypeCase{0, 77, "Unknown"}, TypeCase{1, 0, "Application"},
        TypeCase{1, 9, "Application"}, TypeCase{2, 3, "DLL"}, TypeCase{3, 0, "Unknown Driver"},
        TypeCase{3, 1, "Printer Driver"}, TypeCase{3, 2, "Keyboard Driver"},
        TypeCase{3, 3, "Language Driver"}, TypeCase{3, 4, "Display Driver"},
        TypeCase{3, 5, "Mouse Driver"}, TypeCase{3, 6, "Network Driver"},
        TypeCase{3, 7, "System Driver"}, TypeCase{3, 8, "InstallableDriver"},
        TypeCase{3, 9, "Sound Driver"}, TypeCase{3, 10, "Communications Driver"},
        TypeCase{3, 11, ""}, TypeCase{3, 12, ""}, TypeCase{3, 0xFFFFFFFF, ""},
        TypeCase{4, 0, "Unknown Font"}, TypeCase{4, 1, "Raster Font"},
        TypeCase{4, 2, "Vector Font"}, TypeCase{4, 3, "Truetype Font"}, TypeCase{4, 4, ""},
        TypeCase{5, 0x1A2B, "Virtual Defice Identifier = 00001A2B"},
        TypeCase{5, 0, "Virtual Defice Identifier = 00000000"},
        TypeCase{5, 0xFEDCBA98, "Virtual Defice Identifier = FEDCBA98"}, TypeCase{6, 0, ""},
        TypeCase{7, 0, "Static-link Library"}, TypeCase{7, 5, "Static-link Library"},
        TypeCase{8, 0, ""}, TypeCase{0x80000001, 0, ""}));

struct FlagCase {
    // The mask says which bits of the flags are valid; a flag set outside it must read as not set.
    quint32 mask, flags;
    bool debug, preRelease, patched, privateBuild, infoInferred, specialBuild;
};

class FileFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FileFlagsTest, FlagCountsOnlyWhereTheMaskAllowsIt)
{
    const FlagCase& c = GetParam();
    FixedFileInfo fixed;
    fixed.FileFlagsMask = c.mask;
    fixed.FileFlags = c.flags;
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::Debug), c.debug);
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::PreRelease), c.preRelease);
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::Patched), c.patched);
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::PrivateBuild), c.privateBuild);
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::InfoInferred), c.infoInferred);
    EXPECT_EQ(version::hasFileFlag(fixed, FileFlag::SpecialBuild), c.specialBuild);
}

// With mask 0x01 and flags 0x03 only 0x01 remains, so debug is set and pre-release is not. In the
// last case 0x24 is 0x20 + 0x04, special build and patched.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileFlagsTest,
    ::testing::Values(FlagCase{0x3F, 0x03, true, true, false, false, false, false},
                      FlagCase{0x01, 0x03, true, false, false, false, false, false},
                      FlagCase{0x00, 0x3F, false, false, false, false, false, false},
                      FlagCase{0x3F, 0x3C, false, false, true, true, true, true},
                      FlagCase{0xFFFFFFFF, 0x24, false, false, true, false, false, true}));

TEST(HasFileFlagTest, SeveralBitsCountOnlyWhenAllAreSet)
{
    FixedFileInfo fixed;
    fixed.FileFlagsMask = 0x3F;
    fixed.FileFlags = 0x01;
    EXPECT_FALSE(version::hasFileFlag(fixed, 0x03));
    fixed.FileFlags = 0x03;
    EXPECT_TRUE(version::hasFileFlag(fixed, 0x03));
}

// By default debug and pre-release are set and the mask lets both through, so a test can tell from
// these two flags that the fixed information was read at all.
FixedFileInfo ApplicationFixed(quint32 mask = 0x3F, quint32 flags = 0x03)
{
    FixedFileInfo fixed;
    fixed.FileFlagsMask = mask;
    fixed.FileFlags = flags;
    fixed.FileType = FileTypeValue::Application;
    return fixed;
}

// One table with the twelve text keys the tests look up. The values all differ, so a text stored
// in the wrong field is noticed. The keys are spelled as in the block, which is not always the
// field's spelling: "OriginalFilename" ends up in OriginalFileName.
VersionStringTable EnglishTexts()
{
    return {UsEnglish,
            {{"CompanyName", "Company"},
             {"FileDescription", "Description"},
             {"FileVersion", "1.2.3.4"},
             {"InternalName", "internal"},
             {"LegalCopyright", QString::fromUtf8("Copyright © 2026")},
             {"LegalTrademarks", "Trademarks"},
             {"OriginalFilename", "original"},
             {"ProductName", "Product"},
             {"ProductVersion", "1.2"},
             {"Comments", "Comments"},
             {"SpecialBuild", "special"},
             {"PrivateBuild", "private"}}};
}

class ReadFileVersionInfoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
#ifdef _WIN32
        // A skip in SetUp also keeps the test's body from running.
        GTEST_SKIP() << "these files are ELF executables; on Windows the system reads the real "
                        ".exe's resource (ExecutableVersion_test)";
#endif
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // An ELF executable whose version section holds the block of `content`.
    FileVersionInfo ReadExecutable(const VersionBlockContent& content)
    {
        const QByteArray image =
            ElfImage::Make(ElfImage::Class::Elf64,
                           {{".text", QByteArray(64, '\x90')},
                            {VersionSectionName, version::buildVersionBlock(content)}})
                .Bytes;
        FileVersionInfo info;
        version::readFileVersionInfo(WriteFile("program", image), info);
        return info;
    }

    // gtest builds a new fixture for each test, so each has an empty folder of its own, removed
    // afterwards.
    QTemporaryDir m_dir;
};

TEST_F(ReadFileVersionInfoTest, FirstTranslationGivesEveryText)
{
    VersionBlockContent content;
    content.Fixed = ApplicationFixed();
    content.Translations = std::vector{UsEnglish, Swedish};
    content.StringTables = {{Swedish, {{"CompanyName", "Företaget"}, {"Comments", "Svenska"}}},
                            EnglishTexts()};
    const FileVersionInfo info = ReadExecutable(content);

    EXPECT_FALSE(info.TypeName.isEmpty());
    EXPECT_LE(info.TypeName.size(), 80);
    EXPECT_EQ(info.CompanyName, "Company");
    EXPECT_EQ(info.FileDescription, "Description");
    EXPECT_EQ(info.FileVersion, "1.2.3.4");
    EXPECT_EQ(info.InternalName, "internal");
    EXPECT_EQ(info.LegalCopyRight,
              QString::fromUtf8("Copyright © 2026"));  // stored "LegalCopyright"
    EXPECT_EQ(info.LegalTradeMarks, "Trademarks");
    EXPECT_EQ(info.OriginalFileName, "original");
    EXPECT_EQ(info.ProductName, "Product");
    EXPECT_EQ(info.ProductVersion, "1.2");
    EXPECT_EQ(info.Comments, "Comments");
    EXPECT_EQ(info.SpecialBuild, "special");
    EXPECT_EQ(info.PrivateBuild, "private");
    EXPECT_EQ(info.FileType, "Application");
    EXPECT_TRUE(info.IsDebug);
    EXPECT_TRUE(info.IsPreRelease);
    EXPECT_FALSE(info.IsPatched || info.IsPrivateBuild || info.IsInfoInferred ||
                 info.IsSpecialBuild);
}

// The reverse of the test above. A text missing from the chosen table stays empty; it is not
// filled from another language.
TEST_F(ReadFileVersionInfoTest, OnlyTheFirstTranslationIsRead)
{
    VersionBlockContent content;
    content.Fixed = ApplicationFixed();
    content.Translations = std::vector{Swedish, UsEnglish};
    content.StringTables = {EnglishTexts(), {Swedish, {{"CompanyName", "Företaget"}}}};
    const FileVersionInfo info = ReadExecutable(content);
    EXPECT_EQ(info.CompanyName, QString::fromUtf8("Företaget"));
    EXPECT_TRUE(info.ProductName.isEmpty());  // only in the second language's table
    EXPECT_TRUE(info.Comments.isEmpty());
}

TEST_F(ReadFileVersionInfoTest, MaskLimitsTheFlags)
{
    VersionBlockContent content;
    content.Fixed = ApplicationFixed(0x01, 0x03);
    const FileVersionInfo info = ReadExecutable(content);
    EXPECT_TRUE(info.IsDebug);
    EXPECT_FALSE(info.IsPreRelease);
}

TEST_F(ReadFileVersionInfoTest, WithoutTranslationTheFixedInformationStillCounts)
{
    for (bool emptyTable : {false, true}) {
        SCOPED_TRACE(emptyTable ? "empty table" : "no table");
        VersionBlockContent content;
        content.Fixed = ApplicationFixed();
        content.Fixed->FileType = FileTypeValue::VirtualDevice;
        content.Fixed->FileSubtype = 0x1A2B;
        if (emptyTable) content.Translations = std::vector<VersionTranslation>();
        content.StringTables = {EnglishTexts()};
        const FileVersionInfo info = ReadExecutable(content);
        EXPECT_TRUE(info.CompanyName.isEmpty());
        EXPECT_TRUE(info.ProductName.isEmpty());
        EXPECT_TRUE(info.PrivateBuild.isEmpty());
        EXPECT_EQ(info.FileType, "Virtual Defice Identifier = 00001A2B");
        EXPECT_TRUE(info.IsDebug && info.IsPreRelease);
    }
}

// The counterpart: with no fixed information the type text stays empty and the flags stay false,
// while the texts are still found through the translation.
TEST_F(ReadFileVersionInfoTest, WithoutFixedInformationTheTextsStillCount)
{
    VersionBlockContent content;
    content.Translations = std::vector{UsEnglish};
    content.StringTables = {{UsEnglish, {{"ProductName", "Product"}}}};
    const FileVersionInfo info = ReadExecutable(content);
    EXPECT_EQ(info.ProductName, "Product");
    EXPECT_TRUE(info.CompanyName.isEmpty());  // a key the table lacks
    EXPECT_TRUE(info.FileType.isEmpty());
    EXPECT_FALSE(info.IsDebug || info.IsPreRelease);
}

// An empty type text alone could also mean that the fixed information was not found, so the debug
// flag is checked with it.
TEST_F(ReadFileVersionInfoTest, EmptyFileTypeForUndescribedTypes)
{
    for (auto [type, subtype] : {std::pair{3u, 12u}, {4u, 4u}, {6u, 0u}}) {
        VersionBlockContent content;
        content.Fixed = ApplicationFixed();
        content.Fixed->FileType = type;
        content.Fixed->FileSubtype = subtype;
        const FileVersionInfo info = ReadExecutable(content);
        EXPECT_TRUE(info.FileType.isEmpty()) << type << "/" << subtype;
        EXPECT_TRUE(info.IsDebug);  // the fixed information was read
    }
}

// TypeName is left to the caller, because it describes the file as such and is there even without
// a version block.
void ExpectNothingButTypeName(const FileVersionInfo& info)
{
    for (const QString* text :
         {&info.CompanyName, &info.FileDescription, &info.FileVersion, &info.InternalName,
          &info.LegalCopyRight, &info.LegalTradeMarks, &info.OriginalFileName, &info.ProductName,
          &info.ProductVersion, &info.Comments, &info.SpecialBuild, &info.PrivateBuild,
          &info.FileType})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    EXPECT_FALSE(info.IsDebug || info.IsPreRelease || info.IsSpecialBuild || info.IsPrivateBuild ||
                 info.IsPatched || info.IsInfoInferred);
}

// The reader fills a record passed in by reference. Starting from one with old texts and set flags
// exposes any of these fields it would leave untouched.
FileVersionInfo FilledRecord()
{
    FileVersionInfo info;
    info.TypeName = info.CompanyName = info.ProductName = info.FileType = "stale";
    info.IsDebug = info.IsPreRelease = info.IsInfoInferred = true;
    return info;
}

// Depends on LANG=C: the type names are translated.
TEST_F(ReadFileVersionInfoTest, TextFileHasOnlyItsTypeName)
{
    FileVersionInfo info = FilledRecord();
    version::readFileVersionInfo(WriteFile("notes.txt", "Plain words.\n"), info);
    EXPECT_EQ(info.TypeName, "plain text document");
    ExpectNothingButTypeName(info);
}

TEST_F(ReadFileVersionInfoTest, MissingFileLeavesEverythingEmpty)
{
    for (const QString& path : {m_dir.filePath("missing.txt"), QString()}) {
        FileVersionInfo info = FilledRecord();
        version::readFileVersionInfo(path, info);
        EXPECT_TRUE(info.TypeName.isEmpty());
        ExpectNothingButTypeName(info);
    }
}

TEST_F(ReadFileVersionInfoTest, DamagedBlockGivesWhatItCan)
{
    VersionBlockContent content;
    content.Fixed = ApplicationFixed();
    content.Translations = std::vector{UsEnglish};
    content.StringTables = {EnglishTexts()};
    QByteArray block = version::buildVersionBlock(content);
    block[0] = char(block[0] + 1);  // the root now claims a byte more than the section holds
    FileVersionInfo info = FilledRecord();
    version::readFileVersionInfo(
        WriteFile("damaged",
                  ElfImage::Make(ElfImage::Class::Elf32, {{VersionSectionName, block}}).Bytes),
        info);
    EXPECT_FALSE(info.TypeName.isEmpty());
    ExpectNothingButTypeName(info);
}

}  // namespace
