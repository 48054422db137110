// Fuzzes the version block reader on arbitrary bytes.
//
// The whole input is queried as a block. Its last byte also gives the length n of a query path
// that stands in the n bytes before it (Latin-1, backslashes between the keys), and the bytes
// before the path are queried as a block of their own with that path as well; so a seed is a
// built block followed by a path and its length.

#include "FuzzCheck.h"

#include "core/version/FileVersionInfo.h"
#include "core/version/FixedFileInfo.h"
#include "core/version/VersionBlockQuery.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The paths the file version reader itself asks for.
const QStringView kFixedPaths[] = {
    u"\\",
    u"\\VarFileInfo\\Translation",
    u"\\StringFileInfo\\040904E4\\ProductName",
    u"\\StringFileInfo\\040904e4\\legalcopyright",
};

// A value comes out of the block: no longer than it and found in it.
void CheckWithinBlock(const QByteArray& block, const QByteArray& value)
{
    FUZZ_CHECK(value.size() <= block.size());
    FUZZ_CHECK(value.isEmpty() || block.contains(value));
}

void CheckQuery(const QByteArray& block, QStringView path)
{
    const std::optional<QByteArray> value = version::verQueryValue(block, path);
    const std::optional<QString> text = version::verQueryText(block, path);
    FUZZ_CHECK(value.has_value() == text.has_value());
    if (!value) return;
    CheckWithinBlock(block, *value);
    // The text is the value's UTF-16 units up to the first null.
    FUZZ_CHECK(text->size() * 2 <= value->size());
    FUZZ_CHECK(!text->contains(QChar(u'\0')));
    FUZZ_CHECK(QByteArrayView(value->constData(), text->size() * 2) ==
               QByteArrayView(reinterpret_cast<const char*>(text->utf16()), text->size() * 2));
}

void CheckBlock(const QByteArray& block)
{
    for (QStringView path : kFixedPaths) CheckQuery(block, path);

    const std::vector<VersionTranslation> translations = version::readTranslations(block);
    FUZZ_CHECK(qsizetype(translations.size()) * 4 <= block.size());
    if (!translations.empty()) {
        const QString table = version::stringTableKey(translations.front());
        FUZZ_CHECK(table.size() == 8);
        CheckQuery(block, QStringLiteral("\\StringFileInfo\\%1\\CompanyName").arg(table));
    }

    const std::optional<FixedFileInfo> fixed = version::readFixedFileInfo(block);
    if (fixed) {
        FUZZ_CHECK(fixed->Signature == FixedFileInfo::SignatureValue);
        CheckWithinBlock(block, version::serializeFixedFileInfo(*fixed));
        version::fileTypeDescription(*fixed);
        version::hasFileFlag(*fixed, FileFlag::PreRelease);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckBlock(input);

    if (input.isEmpty()) return 0;
    const qsizetype pathSize = std::uint8_t(input.back());
    if (pathSize >= input.size()) return 0;
    const qsizetype blockSize = input.size() - 1 - pathSize;
    // A buffer of its own, exactly as long as the block, so that reading past the block's end is
    // an overflow the address sanitizer sees rather than a read of the path behind it.
    const std::unique_ptr<char[]> blockBytes(new char[std::size_t(blockSize)]);
    std::copy_n(input.constData(), blockSize, blockBytes.get());
    const QByteArray block = QByteArray::fromRawData(blockBytes.get(), blockSize);
    const QString path = QString::fromLatin1(input.constData() + blockSize, pathSize);
    CheckQuery(block, path);
    CheckQuery(input, path);
    CheckBlock(block);
    return 0;
}
