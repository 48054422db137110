#include "core/version/ElfSection.h"
#include "core/version/FileVersionBlock.h"
#include "support/ElfImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ElfImage::Class;

// The length is explicit because the fourth byte is a null: without it the array would end after
// three bytes. The 26 that later tests ask for is this size.
const QByteArray Payload("\x24\x03\x34\x00version block stand-in", 26);

// The order matters: the damage cases address the version section as header 2, behind the reserved
// header 0 and ".text", and the name table as header 4, behind ".comment".
std::vector<ElfImage::Section> SampleSections()
{
    return {{".text", QByteArray(100, '\x90')}, {VersionSectionName, Payload}, {".comment", "x"}};
}

class ElfFiles : public ::testing::Test {
  protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    QTemporaryDir m_dir;
};

class ElfClassTest : public ElfFiles, public ::testing::WithParamInterface<Class> {};

TEST_P(ElfClassTest, NamedSectionIsReadFromTheFile)
{
    const QString path = Write("image", ElfImage::Make(GetParam(), SampleSections()).Bytes);
    EXPECT_EQ(version::readElfSection(path, VersionSectionName, 1000), Payload);
    EXPECT_EQ(version::readElfSection(path, ".text", 1000), QByteArray(100, '\x90'));
    EXPECT_EQ(version::readElfSection(path, ".comment", 1000), QByteArray("x"));
    EXPECT_FALSE(version::readElfSection(path, ".data", 1000));
    EXPECT_FALSE(version::readElfSection(path, ".tex", 1000));  // names match whole
    EXPECT_FALSE(version::readElfSection(path, "", 1000));
    EXPECT_FALSE(version::readElfSection(path, ".text", 99));  // over the size limit

    EXPECT_EQ(version::getFileVersionInfoSize(path), quint32(Payload.size()));
    EXPECT_EQ(version::getFileVersionInfo(path, quint32(Payload.size())), Payload);
    EXPECT_EQ(version::getFileVersionInfo(path, quint32(Payload.size()) + 6),
              Payload + QByteArray(6, '\0'));
    EXPECT_EQ(version::getFileVersionInfo(path, 4), Payload.left(4));
    EXPECT_EQ(version::getFileVersionInfo(path, 0), QByteArray());
}

TEST_P(ElfClassTest, ManySectionsNumberingIsFollowed)
{
    const QString path = Write("image", ElfImage::Make(GetParam(), SampleSections(), true).Bytes);
    EXPECT_EQ(version::getFileVersionInfo(path, version::getFileVersionInfoSize(path)), Payload);
}

TEST_P(ElfClassTest, SectionWithoutFileContentsGivesNothing)
{
    const QString path =
        Write("image",
              ElfImage::Make(GetParam(), {{VersionSectionName, Payload, ElfImage::NoBits}}).Bytes);
    EXPECT_EQ(version::getFileVersionInfoSize(path), 0u);
    EXPECT_TRUE(version::getFileVersionInfo(path, 26).isEmpty());
}

TEST_P(ElfClassTest, FileWithoutTheSectionGivesNothing)
{
    const QString path = Write("image", ElfImage::Make(GetParam(), {{".text", "abc"}}).Bytes);
    EXPECT_EQ(version::getFileVersionInfoSize(path), 0u);
    EXPECT_TRUE(version::getFileVersionInfo(path, 100).isEmpty());
}

// The section header table is at the end, so every cut loses at least part of it.
TEST_P(ElfClassTest, EveryTruncatedCopyGivesNothing)
{
    const QByteArray bytes = ElfImage::Make(GetParam(), SampleSections()).Bytes;
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QString path = Write("cut", bytes.left(length));
        ASSERT_EQ(version::getFileVersionInfoSize(path), 0u) << "length " << length;
        ASSERT_TRUE(version::getFileVersionInfo(path, 26).isEmpty()) << "length " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ElfClassTest, ::testing::Values(Class::Elf32, Class::Elf64),
                         [](const auto& info) {
                             return info.param == Class::Elf64 ? "Elf64" : "Elf32";
                         });

// A field of the image to damage: by the header field layout and the image's own offsets.
struct Damage {
    const char* name;
    // Changes the bytes in place and may also lengthen them. The image still describes the
    // undamaged layout, so its offsets stay usable after a patch.
    std::function<void(QByteArray&, const ElfImage::HeaderFields&, const ElfImage::Image&,
                       bool wide)>
        apply;
};

void Put16(QByteArray& b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void Put32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}
void PutWord(QByteArray& b, qsizetype at, quint64 v, bool wide)
{
    if (wide)
        qToLittleEndian<quint64>(v, b.data() + at);
    else
        qToLittleEndian<quint32>(quint32(v), b.data() + at);
}

// Section 2 is the version section, section 4 the name table.
qsizetype SectionHeaderAt(const ElfImage::Image& image, const ElfImage::HeaderFields& f, int index)
{
    return qsizetype(image.SectionTableOffset) + qsizetype(index) * f.SectionHeaderSize;
}

class ElfDamageTest : public ElfFiles,
                      public ::testing::WithParamInterface<std::tuple<Damage, Class>> {};

TEST_P(ElfDamageTest, DamagedFileGivesNothing)
{
    const auto& [damage, elfClass] = GetParam();
    const ElfImage::Image image = ElfImage::Make(elfClass, SampleSections());
    QByteArray bytes = image.Bytes;
    damage.apply(bytes, ElfImage::Fields(elfClass), image, elfClass == Class::Elf64);
    const QString path = Write("damaged", bytes);
    EXPECT_EQ(version::getFileVersionInfoSize(path), 0u);
    EXPECT_TRUE(version::getFileVersionInfo(path, 26).isEmpty());
}

const Damage Damages[] = {
    {"Magic", [](auto& b, auto&, auto&, bool) { b[1] = 'e'; }},
    {"BigEndian", [](auto& b, auto&, auto&, bool) { b[5] = 2; }},
    {"UnknownClass", [](auto& b, auto&, auto&, bool) { b[4] = 3; }},
    {"TableOffsetZero",
     [](auto& b, auto& f, auto&, bool wide) { PutWord(b, f.SectionTableOffset, 0, wide); }},
    {"TableOffsetPastEnd",
     [](auto& b, auto& f, auto&, bool wide) { PutWord(b, f.SectionTableOffset, ~0ull, wide); }},
    {"TableOffsetNearEnd", [](auto& b, auto& f, auto&,
                              bool wide) { PutWord(b, f.SectionTableOffset, b.size() - 8, wide); }},
    {"EntrySizeTooSmall", [](auto& b, auto& f, auto&, bool) { Put16(b, f.SectionEntrySize, 16); }},
    {"EntrySizeHuge", [](auto& b, auto& f, auto&, bool) { Put16(b, f.SectionEntrySize, 0xFFFF); }},
    {"CountPastTable", [](auto& b, auto& f, auto&, bool) { Put16(b, f.SectionCount, 0xFEFF); }},
    {"NameIndexPastCount", [](auto& b, auto& f, auto&, bool) { Put16(b, f.NameIndex, 5); }},
    {"NameIndexExtendedWithoutLink",
     [](auto& b, auto& f, auto&, bool) { Put16(b, f.NameIndex, 0xFFFF); }},
    {"ExtendedCountHuge",
     [](auto& b, auto& f, auto& image, bool wide) {
         Put16(b, f.SectionCount, 0);
         PutWord(b, SectionHeaderAt(image, f, 0) + f.SectionSizeField, ~0ull, wide);
     }},
    {"SectionPastEnd",
     [](auto& b, auto& f, auto& image, bool wide) {
         PutWord(b, SectionHeaderAt(image, f, 2) + f.SectionOffsetField, b.size() - 10, wide);
     }},
    {"SectionOffsetWraps",
     [](auto& b, auto& f, auto& image, bool wide) {
         PutWord(b, SectionHeaderAt(image, f, 2) + f.SectionOffsetField, ~0ull - 4, wide);
     }},
    {"SectionSizeHuge",
     [](auto& b, auto& f, auto& image, bool wide) {
         PutWord(b, SectionHeaderAt(image, f, 2) + f.SectionSizeField, ~0ull, wide);
     }},
    {"SectionLargerThanABlock",
     [](auto& b, auto& f, auto& image, bool wide) {
         // Within the file (the section table follows) but past what a block can span.
         PutWord(b, SectionHeaderAt(image, f, 2) + f.SectionOffsetField, 0, wide);
         b.append(QByteArray(0x10000, '\0'));
         PutWord(b, SectionHeaderAt(image, f, 2) + f.SectionSizeField, 0x10001, wide);
     }},
    {"NameTablePastEnd",
     [](auto& b, auto& f, auto& image, bool wide) {
         PutWord(b, SectionHeaderAt(image, f, 4) + f.SectionSizeField, b.size(), wide);
     }},
    {"NameOffsetPastNameTable", [](auto& b, auto& f, auto& image,
                                   bool) { Put32(b, SectionHeaderAt(image, f, 2), 0x7FFFFFFF); }},
    {"NameTableWithoutFinalNull",
     [](auto& b, auto& f, auto& image, bool wide) {
         // Cut the table inside ".vantor_version" so that its name has no terminator.
         PutWord(b, SectionHeaderAt(image, f, 4) + f.SectionSizeField, 10, wide);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ElfDamageTest,
                         ::testing::Combine(::testing::ValuesIn(Damages),
                                            ::testing::Values(Class::Elf32, Class::Elf64)),
                         [](const auto& info) {
                             // Gives names such as "Magic64". GoogleTest needs them unique and
                             // free of spaces and punctuation, which binds the names in the table
                             // too.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Class::Elf64 ? "64" : "32");
                         });

TEST_F(ElfFiles, FilesThatAreNotElfGiveNothing)
{
    const QString paths[] = {
        m_dir.filePath("missing"),
        Write("text.txt", "Just some text\nover two lines\n"),
        Write("empty", QByteArray()),
        Write("magic-only",
              "\x7F"
              "ELF"),
        m_dir.path(),
        QString(),
    };
    for (const QString& path : paths) {
        EXPECT_EQ(version::getFileVersionInfoSize(path), 0u) << path.toStdString();
        EXPECT_TRUE(version::getFileVersionInfo(path, 64).isEmpty()) << path.toStdString();
        EXPECT_FALSE(version::readElfSection(path, ".text", 1 << 20)) << path.toStdString();
    }
}

// A real linker's output: the test program has no version section but does have the usual ones.
TEST(ElfSelfTest, TestProgramIsReadLikeAnyElfFile)
{
    const QString self = QFile::symLinkTarget("/proc/self/exe");
    ASSERT_FALSE(self.isEmpty());
    EXPECT_EQ(version::getFileVersionInfoSize(self), 0u);
    std::optional<QByteArray> names = version::readElfSection(self, ".shstrtab", 1 << 20);
    ASSERT_TRUE(names);
    EXPECT_GE(names->indexOf(QByteArray(".text\0", 6)), 0);
    EXPECT_GE(names->indexOf(QByteArray(".shstrtab\0", 10)), 0);
}

}  // namespace
