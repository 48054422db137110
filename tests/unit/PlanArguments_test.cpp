// The planner's arguments: sizes in every form it takes, the options and what each refusal says.
#include "plan/PlanArguments.h"
#include "plan/SizeArgument.h"

#include "core/calculator/EncoderFigures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// --- Sizes.

struct GoodSize {
    const char* name;
    const char* text;
    qint64 bytes;
};

class GoodSizeTest : public ::testing::TestWithParam<GoodSize> {};

TEST_P(GoodSizeTest, GivesItsBytes)
{
    const auto size = planner::parseSize(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<qint64>(size))
        << std::get<SizeError>(size).reason.toStdString();
    EXPECT_EQ(std::get<qint64>(size), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodSizeTest,
    ::testing::Values(
        GoodSize{"PlainBytes", "737280000", 737280000}, GoodSize{"OneByte", "1", 1},
        GoodSize{"DecimalGigabytes", "4.7GB", 4700000000},
        GoodSize{"GigabytesWithoutB", "4.7G", 4700000000},
        GoodSize{"BinaryMegabytes", "4482MiB", 4482LL * 1048576},
        GoodSize{"BinaryWithoutB", "4482Mi", 4482LL * 1048576},
        GoodSize{"DecimalMegabytes", "25MB", 25000000},
        GoodSize{"KiloLowerAndUpper", "700k", 700000}, GoodSize{"KiloUpper", "700KB", 700000},
        GoodSize{"Kibibytes", "1.5KiB", 1536}, GoodSize{"Gibibytes", "2Gi", 2147483648},
        GoodSize{"Terabytes", "1TB", 1000000000000},
        GoodSize{"SpaceBeforeTheUnit", "25 MB", 25000000},
        GoodSize{"LeadingZeros", "0025MB", 25000000},
        GoodSize{"FractionBelowOneOfTheUnit", "0.05kB", 50},
        // A fraction of a byte is dropped: the size is never exceeded.
        GoodSize{"FractionOfAByteDropped", "1.9", 1},
        GoodSize{"ThirdOfAGibibyteRoundedDown", "0.333333333333GiB", 357913941},
        GoodSize{"OneExabyte", "1000000000000000000", 1000000000000000000},
        GoodSize{"OneExabyteInTerabytes", "1000000TB", 1000000000000000000},
        GoodSize{"OneExabyteByItsUnit", "1EB", 1000000000000000000},
        GoodSize{"Pebibytes", "2PiB", 2251799813685248},
        GoodSize{"PartOfAnExbibyte", "0.5Ei", 576460752303423488},
        // More digits than any size needs: those past the 19th count as nothing after the point.
        GoodSize{"ManyFractionDigits", "1.00000000000000000000000009kB", 1000},
        GoodSize{"MediumByName", "CD", 737280000},
        GoodSize{"MediumLetterCase", "dvd-5", 4700372992},
        GoodSize{"MediumWithoutDash", "DVD9", 8543666176},
        GoodSize{"MediumWithDashesForSpaces", "fat32-file-limit", 4294967295},
        GoodSize{"MediumAsNamed", "Upload limit 25 MB", 25000000}));

struct BadSize {
    const char* name;
    const char* text;
    const char* reason;
};

class BadSizeTest : public ::testing::TestWithParam<BadSize> {};

TEST_P(BadSizeTest, IsRefusedWithItsReason)
{
    const auto size = planner::parseSize(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<SizeError>(size)) << std::get<qint64>(size);
    EXPECT_EQ(std::get<SizeError>(size).reason.toStdString(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSizeTest,
    ::testing::Values(BadSize{"Zero", "0", "is not above 0 bytes"},
                      BadSize{"ZeroWithUnit", "0MB", "is not above 0 bytes"},
                      BadSize{"BelowOneByte", "0.5", "is not above 0 bytes"},
                      BadSize{"MinusZero", "-0", "is not above 0 bytes"},
                      BadSize{"Negative", "-5", "is negative"},
                      BadSize{"NegativeWithUnit", "-4.7GB", "is negative"},
                      BadSize{"JustAboveOneExabyte", "1000000000000000001", "is beyond 1 EB"},
                      BadSize{"FarBeyond", "99999999999999999999999999999TiB", "is beyond 1 EB"},
                      BadSize{"TwoExabytes", "2EB", "is beyond 1 EB"},
                      BadSize{"AnExbibyte", "1EiB", "is beyond 1 EB"},
                      BadSize{"FarBeyondInExbibytes", "9999999999999999999999Ei", "is beyond 1 EB"},
                      BadSize{"Empty", "", "is empty"}, BadSize{"Blank", "   ", "is empty"},
                      BadSize{"Word", "big", "is not a size"},
                      BadSize{"UnitAlone", "MB", "is not a size"},
                      BadSize{"UnknownUnit", "25XB", "is not a size"},
                      BadSize{"LowerCaseMega", "25mb", "is not a size"},
                      BadSize{"Bits", "25Mb", "is not a size"},
                      BadSize{"Exponent", "1e9", "is not a size"},
                      BadSize{"TwoPoints", "4.7.1GB", "is not a size"},
                      BadSize{"Hexadecimal", "0x100", "is not a size"},
                      BadSize{"PointAlone", ".", "is not a size"},
                      BadSize{"UnknownMedium", "Blu-ray", "is not a size"}));

TEST(MediaList, NamesEveryMediumWithItsBytes)
{
    const QString text = planner::mediaListText();
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), qsizetype(media().size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Medium& medium = media()[size_t(i)];
        EXPECT_TRUE(lines[i].startsWith(QString::fromUtf8(medium.name))) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" %1 bytes").arg(medium.capacityBytes)))
            << lines[i].toStdString();
        // Each name the list shows is taken back as that medium's size.
        EXPECT_EQ(std::get<qint64>(planner::parseSize(medium.name)), medium.capacityBytes);
    }
}

// --- The options.

QList<QByteArray> argumentsOf(const std::vector<const char*>& arguments)
{
    QList<QByteArray> list;
    for (const char* argument : arguments) list << QByteArray(argument);
    return list;
}

PlanRequest requestOf(const std::vector<const char*>& arguments)
{
    const ParsedArguments parsed = planner::parsePlanArguments(argumentsOf(arguments));
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    EXPECT_TRUE(std::holds_alternative<PlanRequest>(parsed));
    return std::holds_alternative<PlanRequest>(parsed) ? std::get<PlanRequest>(parsed)
                                                       : PlanRequest{};
}

TEST(PlanArguments, DefaultsAreTheCalculatorsSizeMatroskaAndCopiedAudio)
{
    const PlanRequest request = requestOf({"season"});
    EXPECT_FALSE(request.targetBytes.has_value());
    EXPECT_EQ(request.container, Container::Matroska);
    EXPECT_EQ(request.audio.mode, AudioChoice::Mode::Copy);
    EXPECT_EQ(request.output, PlanOutput::Text);
    // sh on Linux, PowerShell on Windows.
    EXPECT_EQ(request.commands.shell, platformCommandShell());
    EXPECT_TRUE(request.commands.outputFolder.isEmpty());
    EXPECT_EQ(request.names, argumentsOf({"season"}));
}

TEST(PlanArguments, TakesEveryOptionInBothSpellings)
{
    const PlanRequest request =
        requestOf({"--size", "4.7GB", "--container=mp4", "--audio", "2:192", "a.mkv",
                   "--commands=powershell", "--output", "out dir", "b.mkv"});
    EXPECT_EQ(request.targetBytes, 4700000000);
    EXPECT_EQ(request.container, Container::Mp4);
    EXPECT_EQ(request.audio.mode, AudioChoice::Mode::Encode);
    EXPECT_EQ(request.audio.streams, 2);
    EXPECT_EQ(request.audio.kbps, 192);
    EXPECT_EQ(request.output, PlanOutput::Commands);
    EXPECT_EQ(request.commands.shell, CommandShell::PowerShell);
    EXPECT_EQ(request.commands.outputFolder, "out dir");
    EXPECT_EQ(request.names, argumentsOf({"a.mkv", "b.mkv"}));
}

TEST(PlanArguments, CommandsWithoutAShellAreForThePlatformsOwn)
{
    const PlanRequest alone = requestOf({"--commands", "a.mkv"});
    EXPECT_EQ(alone.output, PlanOutput::Commands);
    EXPECT_EQ(alone.commands.shell, platformCommandShell());
    EXPECT_EQ(alone.names, argumentsOf({"a.mkv"}));
    const PlanRequest last = requestOf({"a.mkv", "--commands"});
    EXPECT_EQ(last.output, PlanOutput::Commands);
    EXPECT_EQ(last.names, argumentsOf({"a.mkv"}));
    const PlanRequest named = requestOf({"--commands", "PowerShell", "a.mkv"});
    EXPECT_EQ(named.commands.shell, CommandShell::PowerShell);
    EXPECT_EQ(named.names, argumentsOf({"a.mkv"}));
}

TEST(PlanArguments, EveryContainerByItsKey)
{
    for (const ContainerInfo& info : encoder::containers()) {
        EXPECT_EQ(requestOf({"--container", info.key, "x"}).container, info.container) << info.key;
    }
}

TEST(PlanArguments, LastOfAnOptionGivenTwiceCounts)
{
    const PlanRequest request =
        requestOf({"--size", "CD", "--size", "25MB", "--audio", "none", "x"});
    EXPECT_EQ(request.targetBytes, 25000000);
    EXPECT_EQ(request.audio.mode, AudioChoice::Mode::None);
}

TEST(PlanArguments, NamesAfterTheDoubleDashAreNeverOptions)
{
    const PlanRequest request = requestOf({"--json", "--", "--size", "-x.mkv", "--"});
    EXPECT_EQ(request.output, PlanOutput::Json);
    EXPECT_EQ(request.names, argumentsOf({"--size", "-x.mkv", "--"}));
    EXPECT_FALSE(request.targetBytes.has_value());
}

TEST(PlanArguments, NamesKeepTheirBytes)
{
    const QByteArray latin1("caf\xe9.mkv");
    const ParsedArguments parsed = planner::parsePlanArguments({latin1, QByteArray("\xff\xfe")});
    ASSERT_TRUE(std::holds_alternative<PlanRequest>(parsed));
    EXPECT_EQ(std::get<PlanRequest>(parsed).names,
              (QList<QByteArray>{latin1, QByteArray("\xff\xfe")}));
}

struct InquiryCase {
    const char* name;
    std::vector<const char*> arguments;
    PlanInquiry inquiry;
};

class InquiryTest : public ::testing::TestWithParam<InquiryCase> {};

TEST_P(InquiryTest, AnswersWithoutReadingFiles)
{
    const ParsedArguments parsed = planner::parsePlanArguments(argumentsOf(GetParam().arguments));
    ASSERT_TRUE(std::holds_alternative<PlanInquiry>(parsed));
    EXPECT_EQ(std::get<PlanInquiry>(parsed), GetParam().inquiry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InquiryTest,
    ::testing::Values(
        InquiryCase{"Help", {"--help"}, PlanInquiry::Help},
        InquiryCase{"ShortHelp", {"-h", "a.mkv"}, PlanInquiry::Help},
        InquiryCase{"Version", {"--version"}, PlanInquiry::Version},
        InquiryCase{"SizeHelp", {"--size", "help"}, PlanInquiry::Media},
        InquiryCase{"SizeHelpWithFiles", {"--size=help", "a.mkv"}, PlanInquiry::Media}));

struct BadUsage {
    const char* name;
    std::vector<const char*> arguments;
    std::string message;
};

class BadUsageTest : public ::testing::TestWithParam<BadUsage> {};

TEST_P(BadUsageTest, NamesTheArgumentTheReasonAndWhatIsAccepted)
{
    const ParsedArguments parsed = planner::parsePlanArguments(argumentsOf(GetParam().arguments));
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    const QString message = std::get<UsageError>(parsed).message;
    EXPECT_EQ(message.toStdString(), GetParam().message);
    EXPECT_FALSE(message.contains(u'\n'));
}

const std::string kSizes =
    "give bytes, or a number with k, M, G, T, P, E (powers of 1,000) or Ki, Mi, Gi, Ti, Pi, Ei "
    "(powers of 1,024) and an optional B (\"4.7GB\", \"4482MiB\", \"25MB\"), at most 1 EB, or a "
    "medium's "
    "name (--size help lists them)";
const std::string kAudio =
    "accepted: copy (each file's own audio as it is), none, or N:KBPS (N streams from 1 to 9 "
    "of KBPS kbit/s from 1 to 9999, re-encoded, e.g. 2:192)";
const std::string kContainers = "accepted: mkv, webm, mp4, mov, avi, ts, m2ts";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUsageTest,
    ::testing::Values(
        BadUsage{"SizeZero", {"--size", "0", "a"}, "--size \"0\": is not above 0 bytes; " + kSizes},
        BadUsage{"SizeNegative", {"--size=-1MB", "a"}, "--size \"-1MB\": is negative; " + kSizes},
        BadUsage{"SizeBeyondAnExabyte",
                 {"--size", "2000PB", "a"},
                 "--size \"2000PB\": is beyond 1 EB; " + kSizes},
        BadUsage{"SizeBeyondAnExabyteInBytes",
                 {"--size", "1000000000000000001", "a"},
                 "--size \"1000000000000000001\": is beyond 1 EB; " + kSizes},
        BadUsage{"SizeUnparseable",
                 {"--size", "lots", "a"},
                 "--size \"lots\": is not a size; " + kSizes},
        BadUsage{"SizeMissing", {"a", "--size"}, "--size: needs a value"},
        BadUsage{"ContainerUnknown",
                 {"--container", "flv", "a"},
                 "--container \"flv\": is not a container; " + kContainers},
        BadUsage{"ContainerEmpty",
                 {"--container=", "a"},
                 "--container \"\": is not a container; " + kContainers},
        BadUsage{"AudioWord",
                 {"--audio", "keep", "a"},
                 "--audio \"keep\": is not an audio form; " + kAudio},
        BadUsage{"AudioNoStreams",
                 {"--audio", "0:192", "a"},
                 "--audio \"0:192\": is not an audio form; " + kAudio},
        BadUsage{"AudioTooManyStreams",
                 {"--audio", "10:192", "a"},
                 "--audio \"10:192\": is not an audio form; " + kAudio},
        BadUsage{"AudioNoKbps",
                 {"--audio", "2:", "a"},
                 "--audio \"2:\": is not an audio form; " + kAudio},
        BadUsage{"AudioNegativeKbps",
                 {"--audio", "2:-5", "a"},
                 "--audio \"2:-5\": is not an audio form; " + kAudio},
        BadUsage{"AudioTooManyKbps",
                 {"--audio", "1:10000", "a"},
                 "--audio \"1:10000\": is not an audio form; " + kAudio},
        BadUsage{"AudioFraction",
                 {"--audio", "1:192.5", "a"},
                 "--audio \"1:192.5\": is not an audio form; " + kAudio},
        BadUsage{"ShellUnknown",
                 {"--commands=cmd", "a"},
                 "--commands \"cmd\": is not a shell; accepted: sh, powershell"},
        BadUsage{"UnknownOption",
                 {"--sise", "CD", "a"},
                 "\"--sise\": is not an option; accepted: --size, --container, --audio, --json, "
                 "--commands, --output, --help, --version, and -- before names that start with "
                 "\"-\""},
        BadUsage{"UnknownOptionWithValue",
                 {"--fast=1", "a"},
                 "\"--fast\": is not an option; accepted: --size, --container, --audio, --json, "
                 "--commands, --output, --help, --version, and -- before names that start with "
                 "\"-\""},
        BadUsage{"NoNames",
                 {"--size", "CD"},
                 "FILE|FOLDER: none given; name the video files or folders to plan (--help "
                 "tells more)"},
        BadUsage{"OnlyTheDoubleDash",
                 {"--"},
                 "FILE|FOLDER: none given; name the video files or folders to plan (--help "
                 "tells more)"},
        BadUsage{"JsonAndCommands",
                 {"--json", "--commands", "sh", "a"},
                 "--json and --commands: one output at a time; give either"},
        BadUsage{"OutputWithoutCommands",
                 {"--output", "out", "a"},
                 "--output: names where the commands' files go; give it with --commands"},
        BadUsage{"OutputEmpty",
                 {"--commands", "sh", "--output=", "a"},
                 "--output \"\": is no folder; give the folder the encoded files go to"}));

}  // namespace
