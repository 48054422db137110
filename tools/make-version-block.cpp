// Writes the version block of the vantor-velt executable.
//
//   make-version-block --output FILE --version MAJOR.MINOR.PATCH.TWEAK [--pre-release]
//                      KEY=VALUE...
//
// The texts go into one string table for US English, Windows Latin-1 (040904E4), in the order
// given. The fixed information describes an application; its version numbers come from
// --version. Arguments are UTF-8.

#include "core/version/VersionBlockBuilder.h"

#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

constexpr VersionTranslation UsEnglishLatin1{0x0409, 1252};
// Stored as the mask whether or not --pre-release is given, so a clear bit in FileFlags reads as
// "not set" rather than as "not stated".
constexpr quint32 AllFileFlags = 0x3F;

struct Arguments {
    QString Output;
    QString Version;
    bool PreRelease = false;
    // A vector of pairs, not a map, because the order given must survive into the string table; a
    // repeated key stays as a second entry.
    std::vector<std::pair<QString, QString>> Strings;
};

int Fail(const QString& message)
{
    std::fprintf(stderr, "make-version-block: %s\n", qPrintable(message));
    return 1;
}

// Returns nullopt with the reason in error, which main passes to Fail. If an option is repeated,
// its last value wins.
std::optional<Arguments> ParseArguments(int argc, char** argv, QString& error)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromUtf8(argv[i]);
        // The bound check keeps ++i inside argv: an option that comes last without a value falls
        // through and is reported as unexpected.
        if ((argument == u"--output" || argument == u"--version") && i + 1 < argc) {
            (argument == u"--output" ? arguments.Output : arguments.Version) =
                QString::fromUtf8(argv[++i]);
        } else if (argument == u"--pre-release") {
            // The split is at the first '=', so "A=b=c" gives key "A" and value "b=c". "A=" gives
            // an empty value, while "=x" is refused because the key would be empty.
            arguments.PreRelease = true;
        } else if (const qsizetype equals = argument.indexOf(u'='); equals > 0) {
            arguments.Strings.emplace_back(argument.left(equals), argument.mid(equals + 1));
        } else {
            error = QStringLiteral("unexpected argument \"%1\"").arg(argument);
            return std::nullopt;
        }
    }
    if (arguments.Output.isEmpty() || arguments.Version.isEmpty()) {
        error = QStringLiteral("--output and --version are required");
        return std::nullopt;
    }
    return arguments;
}

// MAJOR.MINOR.PATCH.TWEAK, missing parts 0, each 0..65535: {most, least significant word}.
std::optional<std::pair<quint32, quint32>> ParseVersion(const QString& text)
{
    const QStringList parts = text.split(u'.');
    // Must come before the loop, which writes one element of numbers for each part.
    if (parts.size() > 4)
        return std::nullopt;
    quint32 numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint number = parts[i].toUInt(&ok);
        // An empty part, as in "1..2", fails the conversion and rejects the whole version.
        if (!ok || number > 0xFFFF)
            return std::nullopt;
        numbers[i] = number;
    }
    return std::pair{numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]};
}

}  // namespace

int main(int argc, char** argv)
{
    QString error;
    const std::optional<Arguments> arguments = ParseArguments(argc, argv, error);
    if (!arguments)
        return Fail(error);
    const auto version = ParseVersion(arguments->Version);
    if (!version)
        return Fail(QStringLiteral("\"%1\" is not a version number").arg(arguments->Version));

    FixedFileInfo fixed;
    fixed.FileVersionMS = fixed.ProductVersionMS = version->first;
    fixed.FileVersionLS = fixed.ProductVersionLS = version->second;
    fixed.FileFlagsMask = AllFileFlags;
    fixed.FileFlags = arguments->PreRelease ? FileFlag::PreRelease : 0;
    fixed.FileType = FileTypeValue::Application;

    VersionBlockContent content;
    content.Fixed = fixed;
    content.Translations = std::vector{UsEnglishLatin1};
    content.StringTables.push_back({UsEnglishLatin1, arguments->Strings});

    QByteArray block;
    try {
        block = version::buildVersionBlock(content);
    } catch (const std::length_error& e) {
        return Fail(QString::fromUtf8(e.what()));
    }

    QSaveFile file(arguments->Output);
    if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size() || !file.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(arguments->Output, file.errorString()));
    return 0;
}
