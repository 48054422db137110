// Fuzzes the ELF section reader and the version block loader on arbitrary files.
//
// The whole input is the file. Besides the version section, one more section name is looked
// up: the null-terminated bytes at the offset that the input's last two bytes give (modulo its
// size), so that in a real ELF file the fuzzer soon lands on names from the section name table.

#include "FuzzCheck.h"
#include "ScratchFile.h"

#include "core/version/ElfSection.h"
#include "core/version/FileVersionBlock.h"
#include "core/version/FileVersionInfo.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

constexpr qint64 kVersionBlockLimit = 0x10000;
constexpr qsizetype kMaxNameLength = 64;

QByteArrayView NameFromInput(QByteArrayView input)
{
    if (input.size() < 2) return {};
    const auto tail =
        std::uint8_t(input[input.size() - 1]) * 256u + std::uint8_t(input[input.size() - 2]);
    const qsizetype start = qsizetype(tail % std::size_t(input.size()));
    QByteArrayView name = input.sliced(start).first(std::min(kMaxNameLength, input.size() - start));
    const qsizetype end = name.indexOf('\0');
    return end < 0 ? name : name.first(end);
}

// A section's contents come out of the file: no longer than the limit and found in the file.
void CheckSection(QByteArrayView file, const std::optional<QByteArray>& section, qint64 maxSize)
{
    if (!section) return;
    FUZZ_CHECK(section->size() <= maxSize);
    FUZZ_CHECK(section->isEmpty() || file.indexOf(*section) >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile scratch(".elf");
    const QByteArrayView input(data, qsizetype(size));
    scratch.Write(input);

    const std::optional<QByteArray> versionSection =
        version::readElfSection(scratch.Path(), VersionSectionName, kVersionBlockLimit);
    CheckSection(input, versionSection, kVersionBlockLimit);
    if (const QByteArrayView name = NameFromInput(input); !name.isEmpty()) {
        CheckSection(input, version::readElfSection(scratch.Path(), name, qint64(size)),
                     qint64(size));
    }

    // The loader hands out exactly the version section, in a buffer of the asked size.
    const quint32 blockSize = version::getFileVersionInfoSize(scratch.Path());
    FUZZ_CHECK(blockSize == (versionSection ? quint32(versionSection->size()) : 0u));
    if (blockSize > 0) {
        FUZZ_CHECK(version::getFileVersionInfo(scratch.Path(), blockSize) == *versionSection);
        const quint32 half = blockSize / 2;
        FUZZ_CHECK(version::getFileVersionInfo(scratch.Path(), half) ==
                   versionSection->first(half));
    }

    // The whole reader also asks the MIME database for the file's type, which costs a hundred
    // times the rest; one input in thirty-two (by its size, so a saved crash replays the same
    // way) is enough for the part that is ours.
    if (size % 32 == 0) {
        FileVersionInfo info;
        version::readFileVersionInfo(scratch.Path(), info);
        if (blockSize == 0) FUZZ_CHECK(info.FileType.isEmpty() && info.ProductName.isEmpty());
    }
    return 0;
}
