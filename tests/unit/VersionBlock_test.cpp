#include "core/version/VersionBlockBuilder.h"
#include "core/version/VersionBlockQuery.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The string table's key is both numbers as four hex digits each: 0x0409 and 1252, which is
// 0x04E4, give "040904E4", the key used in the query paths below.
constexpr VersionTranslation UsEnglish{0x0409, 1252};
constexpr VersionTranslation Swedish{0x041D, 1252};

// The signature is not set here, though the layout test finds it in the built block. Mask, flags
// and type differ from each other, so fields written in the wrong order would be noticed.
FixedFileInfo SampleFixed()
{
    FixedFileInfo fixed;
    fixed.FileVersionMS = 0x00010002;
    fixed.FileVersionLS = 0x00030004;
    fixed.FileFlagsMask = 0x3F;
    fixed.FileFlags = 0x02;
    fixed.FileType = 1;
    fixed.FileSubtype = 0;
    return fixed;
}

// Root, one table with the single text A = "xy", one translation.
QByteArray SmallBlock()
{
    VersionBlockContent content;
    content.Fixed = SampleFixed();
    content.Translations = std::vector{UsEnglish};
    content.StringTables = {{UsEnglish, {{"A", "xy"}}}};
    return version::buildVersionBlock(content);
}

QByteArray FullBlock()
{
    VersionBlockContent content;
    content.Fixed = SampleFixed();
    content.Translations = std::vector{UsEnglish, Swedish};
    content.StringTables = {{UsEnglish,
                             {{"CompanyName", "Vantor Velt developers"},
                              {"ProductName", "Vantor Velt"},
                              {"LegalCopyright", QString::fromUtf8("Copyright © 2026")},
                              {"Empty", ""}}},
                            {Swedish, {{"CompanyName", "Vantor Velt-utvecklarna"}}}};
    return version::buildVersionBlock(content);
}

// Reads without a bounds check, so offset + 2 must not pass the end of the block.
quint16 WordAt(const QByteArray& block, qsizetype offset)
{
    return qFromLittleEndian<quint16>(block.constData() + offset);
}

// Writes the low byte first and ends with a two-byte null: u"A" gives 41 00 00 00.
QByteArray Utf16(const char16_t* text)
{
    QByteArray bytes;
    for (; *text; ++text) {
        bytes.append(char(*text & 0xFF));
        bytes.append(char(*text >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

// Node headers and keys at the offsets the layout puts them: every key is null-terminated
// UTF-16LE after the 6-byte header, values and children start on 32-bit boundaries, and a
// node's length stops at its own end (the parent's length takes in the padding between).
TEST(VersionBlockLayoutTest, NodesSitWhereTheFormatPutsThem)
{
    const QByteArray block = SmallBlock();
    ASSERT_EQ(block.size(), 240);

    struct Header {
        qsizetype offset;
        quint16 length, valueLength, type;
        const char16_t* key;
    };
    const Header headers[] = {
        {0, 240, 52, 0, u"VS_VERSION_INFO"}, {92, 78, 0, 1, u"StringFileInfo"},
        {128, 42, 0, 1, u"040904E4"},        {152, 18, 3, 1, u"A"},
        {172, 68, 0, 1, u"VarFileInfo"},     {204, 36, 4, 0, u"Translation"},
    };
    for (const Header& h : headers) {
        SCOPED_TRACE(h.offset);
        EXPECT_EQ(WordAt(block, h.offset), h.length);
        EXPECT_EQ(WordAt(block, h.offset + 2), h.valueLength);
        EXPECT_EQ(WordAt(block, h.offset + 4), h.type);
        const QByteArray key = Utf16(h.key);
        EXPECT_EQ(block.mid(h.offset + 6, key.size()), key);
    }
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 40), 0xFEEF04BDu);
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 40 + 24), 0x3Fu);  // mask
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 40 + 28), 0x02u);  // flags
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 40 + 36), 1u);     // type
    EXPECT_EQ(block.mid(164, 6), Utf16(u"xy"));
    EXPECT_EQ(block.mid(236, 4), QByteArray("\x09\x04\xE4\x04", 4));
}

TEST(VersionBlockQueryTest, RootGivesTheFixedInformation)
{
    const QByteArray block = FullBlock();
    for (const char16_t* path : {u"\\", u""}) {
        std::optional<QByteArray> value = version::verQueryValue(block, path);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->size(), FixedFileInfo::Size);
    }
    EXPECT_EQ(version::readFixedFileInfo(block), SampleFixed());
}

TEST(VersionBlockQueryTest, TranslationTableKeepsEveryPairInOrder)
{
    const QByteArray block = FullBlock();
    EXPECT_EQ(version::verQueryValue(block, u"\\VarFileInfo\\Translation")->size(), 8);
    EXPECT_EQ(version::readTranslations(block), (std::vector{UsEnglish, Swedish}));
}

TEST(VersionBlockQueryTest, TextsAreFoundPerTranslation)
{
    const QByteArray block = FullBlock();
    EXPECT_EQ(version::verQueryText(block, u"\\StringFileInfo\\040904E4\\CompanyName"),
              QStringLiteral("Vantor Velt developers"));
    EXPECT_EQ(version::verQueryText(block, u"\\StringFileInfo\\041D04E4\\CompanyName"),
              QStringLiteral("Vantor Velt-utvecklarna"));
    EXPECT_EQ(version::verQueryText(block, u"\\StringFileInfo\\040904E4\\LegalCopyright"),
              QString::fromUtf8("Copyright © 2026"));
    EXPECT_EQ(version::verQueryText(block, u"\\StringFileInfo\\040904E4\\Empty"), QString());
    EXPECT_FALSE(version::verQueryText(block, u"\\StringFileInfo\\041D04E4\\ProductName"));
    EXPECT_FALSE(version::verQueryText(block, u"\\StringFileInfo\\040904E4\\Missing"));
    EXPECT_FALSE(version::verQueryText(block, u"\\StringFileInfo\\040904B0\\CompanyName"));
    EXPECT_FALSE(version::verQueryValue(block, u"\\Nothing"));
}

TEST(VersionBlockQueryTest, KeysMatchWithoutRegardToCaseAtEveryLevel)
{
    const QByteArray block = FullBlock();
    EXPECT_EQ(version::verQueryText(block, u"\\stringfileinfo\\040904e4\\LEGALCOPYRIGHT"),
              QString::fromUtf8("Copyright © 2026"));
    EXPECT_EQ(version::verQueryText(block, u"\\StringFileInfo\\040904E4\\LegalCopyRight"),
              QString::fromUtf8("Copyright © 2026"));
    EXPECT_TRUE(version::verQueryValue(block, u"\\VARFILEINFO\\translation"));
}

TEST(VersionBlockQueryTest, TextStopsAtItsFirstNull)
{
    VersionBlockContent content;
    content.StringTables = {
        {UsEnglish, {{"Comments", QStringLiteral("before%1after").arg(QChar())}}}};
    EXPECT_EQ(version::verQueryText(version::buildVersionBlock(content),
                                    u"\\StringFileInfo\\040904E4\\Comments"),
              QStringLiteral("before"));
}

TEST(VersionBlockQueryTest, AbsentPartsAreAbsent)
{
    const QByteArray block = version::buildVersionBlock({});
    EXPECT_EQ(version::verQueryValue(block, u"\\"), QByteArray());  // the root, without value
    EXPECT_FALSE(version::readFixedFileInfo(block));
    EXPECT_TRUE(version::readTranslations(block).empty());
    EXPECT_FALSE(version::verQueryValue(block, u"\\VarFileInfo"));
    EXPECT_FALSE(version::verQueryValue(block, u"\\StringFileInfo"));

    VersionBlockContent emptyTable;
    emptyTable.Translations = std::vector<VersionTranslation>();
    const QByteArray withEmptyTable = version::buildVersionBlock(emptyTable);
    EXPECT_EQ(version::verQueryValue(withEmptyTable, u"\\VarFileInfo\\Translation"), QByteArray());
    EXPECT_TRUE(version::readTranslations(withEmptyTable).empty());
}

TEST(VersionBlockQueryTest, FixedInformationWithoutSignatureIsNotTrusted)
{
    QByteArray block = SmallBlock();
    block[40] = 0;
    EXPECT_TRUE(version::verQueryValue(block, u"\\"));
    EXPECT_FALSE(version::readFixedFileInfo(block));
}

TEST(VersionBlockBuilderTest, NodeTooLongForSixteenBitsIsRefused)
{
    VersionBlockContent content;
    content.StringTables = {{UsEnglish, {{"Comments", QString(40000, u'x')}}}};
    EXPECT_THROW(version::buildVersionBlock(content), std::length_error);
}

TEST(VersionBlockBuilderTest, StringTableKeyIsUpperCaseHex)
{
    EXPECT_EQ(version::stringTableKey(UsEnglish), QStringLiteral("040904E4"));
    EXPECT_EQ(version::stringTableKey({0xABCD, 0x00EF}), QStringLiteral("ABCD00EF"));
    EXPECT_EQ(version::stringTableKey({0, 0}), QStringLiteral("00000000"));
}

const char16_t* const QueryPaths[] = {u"\\", u"\\VarFileInfo\\Translation",
                                      u"\\StringFileInfo\\040904E4\\CompanyName",
                                      u"\\StringFileInfo\\041D04E4\\CompanyName",
                                      u"\\StringFileInfo\\040904E4\\Empty"};

// A value handed out is always a copy of bytes of the block itself.
void ExpectEveryAnswerInsideTheBlock(const QByteArray& block)
{
    for (const char16_t* path : QueryPaths) {
        if (std::optional<QByteArray> value = version::verQueryValue(block, path)) {
            EXPECT_GE(block.indexOf(*value), 0);
        }
    }
    EXPECT_LE(qsizetype(version::readTranslations(block).size()), block.size() / 4);
    if (std::optional<FixedFileInfo> fixed = version::readFixedFileInfo(block)) {
        EXPECT_EQ(fixed->Signature, FixedFileInfo::SignatureValue);
    }
}

TEST(VersionBlockCorruptionTest, EveryTruncationIsRejectedWhole)
{
    const QByteArray block = FullBlock();
    for (qsizetype length = 0; length < block.size(); ++length) {
        // A detached copy, so that a read past the end is a read past the allocation.
        const QByteArray prefix(block.constData(), length);
        for (const char16_t* path : QueryPaths)
            EXPECT_FALSE(version::verQueryValue(prefix, path)) << "length " << length;
    }
}

TEST(VersionBlockCorruptionTest, EveryFlippedByteIsSurvived)
{
    const QByteArray block = FullBlock();
    for (qsizetype offset = 0; offset < block.size(); ++offset) {
        // The masks invert the whole byte, its lowest bit and its highest bit, so lengths change
        // by a little as well as by a lot.
        for (char mask : {'\xFF', '\x01', '\x80'}) {
            // A new copy each time, so exactly one byte differs from the intact block.
            QByteArray damaged(block.constData(), block.size());
            damaged[offset] = char(damaged[offset] ^ mask);
            ExpectEveryAnswerInsideTheBlock(damaged);
        }
    }
}

// One way to break SmallBlock, and a query that works before the change and must fail after it.
struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
    const char16_t* path;  // the query that must fail
};

void PutWord(QByteArray& block, qsizetype offset, quint16 word)
{
    qToLittleEndian<quint16>(word, block.data() + offset);
}

class VersionBlockDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(VersionBlockDamageTest, DamagedNodeIsNotRead)
{
    QByteArray block = SmallBlock();
    ASSERT_TRUE(version::verQueryValue(block, GetParam().path));
    GetParam().apply(block);
    EXPECT_FALSE(version::verQueryValue(block, GetParam().path));
    ExpectEveryAnswerInsideTheBlock(block);
}

// Offsets from NodesSitWhereTheFormatPutsThem.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionBlockDamageTest,
    ::testing::Values(
        Damage{"RootLongerThanBlock", [](QByteArray& b) { PutWord(b, 0, 241); }, u"\\"},
        Damage{"RootShorterThanHeader", [](QByteArray& b) { PutWord(b, 0, 5); }, u"\\"},
        Damage{"RootKeyWrong", [](QByteArray& b) { b[6] = 'W'; }, u"\\"},
        Damage{"FixedValueLongerThanRoot", [](QByteArray& b) { PutWord(b, 2, 0xFFFF); }, u"\\"},
        Damage{"ChildOfLengthZero", [](QByteArray& b) { PutWord(b, 92, 0); },
               u"\\VarFileInfo\\Translation"},
        Damage{"ChildPastItsParent", [](QByteArray& b) { PutWord(b, 152, 19); },
               u"\\StringFileInfo\\040904E4\\A"},
        Damage{"TextValuePastItsNode", [](QByteArray& b) { PutWord(b, 152 + 2, 4); },
               u"\\StringFileInfo\\040904E4\\A"},
        Damage{"KeyWithoutNull",
               [](QByteArray& b) {
                   // A's key starts at 158, with its null at 160. These five words overwrite the
                   // null, the padding and the whole text up to the node's end at 170, so no null
                   // is left to end the key.
                   PutWord(b, 152 + 8, u'B');
                   PutWord(b, 152 + 10, u'C');
                   PutWord(b, 152 + 12, u'D');
                   PutWord(b, 152 + 14, u'E');
                   PutWord(b, 152 + 16, u'F');
               },
               u"\\StringFileInfo\\040904E4\\A"},
        Damage{"TranslationValuePastItsNode", [](QByteArray& b) { PutWord(b, 204 + 2, 8); },
               u"\\VarFileInfo\\Translation"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
