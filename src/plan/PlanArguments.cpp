#include "plan/PlanArguments.h"

#include "plan/SizeArgument.h"

#include <QStringList>

#include <functional>

namespace planner {

namespace {

// An argument as the messages quote it: its bytes as UTF-8, whatever cannot be read so shown
// as U+FFFD.
QString quoted(QByteArrayView argument)
{
    return u'"' + QString::fromUtf8(argument) + u'"';
}

UsageError refusal(const char* option, QByteArrayView value, const QString& reason,
                   const QString& accepted)
{
    return {QStringLiteral("%1 %2: %3; %4")
                .arg(QString::fromLatin1(option), quoted(value), reason, accepted)};
}

QString acceptedContainers()
{
    QStringList keys;
    for (const ContainerInfo& info : encoder::containers()) keys << QString::fromLatin1(info.key);
    return QStringLiteral("accepted: ") + keys.join(QStringLiteral(", "));
}

QString acceptedAudio()
{
    return QStringLiteral(
               "accepted: copy (each file's own audio as it is), none, or N:KBPS (N streams "
               "from 1 to %1 of KBPS kbit/s from 1 to %2, re-encoded, e.g. 2:192)")
        .arg(kMostAudioStreams)
        .arg(kMostAudioKbps);
}

QString acceptedShells()
{
    return QStringLiteral("accepted: sh, powershell");
}

QString acceptedOptions()
{
    return QStringLiteral(
        "accepted: --size, --container, --audio, --json, --commands, --output, --help, "
        "--version, and -- before names that start with \"-\"");
}

// A whole number of plain digits within [1, most].
std::optional<int> boundedNumber(QByteArrayView digits, int most)
{
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > most) return std::nullopt;
    return value;
}

std::optional<AudioChoice> audioOf(QByteArrayView value)
{
    AudioChoice audio;
    if (value == "copy") return audio;
    if (value == "none") {
        audio.mode = AudioChoice::Mode::None;
        return audio;
    }
    const qsizetype colon = value.indexOf(':');
    if (colon < 0) return std::nullopt;
    const std::optional<int> streams = boundedNumber(value.first(colon), kMostAudioStreams);
    const std::optional<int> kbps = boundedNumber(value.sliced(colon + 1), kMostAudioKbps);
    if (!streams || !kbps) return std::nullopt;
    audio.mode = AudioChoice::Mode::Encode;
    audio.streams = *streams;
    audio.kbps = *kbps;
    return audio;
}

}  // namespace

ParsedArguments parsePlanArguments(const QList<QByteArray>& arguments)
{
    PlanRequest request;
    request.commands.shell = platformCommandShell();
    bool sizeHelp = false;
    bool outputGiven = false;
    bool json = false;
    bool commands = false;
    using Apply = std::function<std::optional<UsageError>(QByteArrayView)>;
    const auto valueOption = [&](QByteArrayView name) -> Apply {
        if (name == "--size") {
            return [&](QByteArrayView value) -> std::optional<UsageError> {
                if (value == "help") {
                    sizeHelp = true;
                    return std::nullopt;
                }
                const auto size = parseSize(value);
                if (const auto* error = std::get_if<SizeError>(&size))
                    return refusal("--size", value, error->reason, acceptedSizes());
                request.targetBytes = std::get<qint64>(size);
                return std::nullopt;
            };
        }
        if (name == "--container") {
            return [&](QByteArrayView value) -> std::optional<UsageError> {
                const std::optional<Container> container =
                    encoder::containerOfKey(QString::fromUtf8(value));
                if (!container)
                    return refusal("--container", value, QStringLiteral("is not a container"),
                                   acceptedContainers());
                request.container = *container;
                return std::nullopt;
            };
        }
        if (name == "--audio") {
            return [&](QByteArrayView value) -> std::optional<UsageError> {
                const std::optional<AudioChoice> audio = audioOf(value);
                if (!audio)
                    return refusal("--audio", value, QStringLiteral("is not an audio form"),
                                   acceptedAudio());
                request.audio = *audio;
                return std::nullopt;
            };
        }
        if (name == "--commands") {
            return [&](QByteArrayView value) -> std::optional<UsageError> {
                const std::optional<CommandShell> shell =
                    commandShellOfKey(QString::fromUtf8(value));
                if (!shell)
                    return refusal("--commands", value, QStringLiteral("is not a shell"),
                                   acceptedShells());
                commands = true;
                request.commands.shell = *shell;
                return std::nullopt;
            };
        }
        if (name == "--output") {
            return [&](QByteArrayView value) -> std::optional<UsageError> {
                if (value.isEmpty())
                    return UsageError{
                        QStringLiteral("--output \"\": is no folder; give the "
                                       "folder the encoded files go to")};
                outputGiven = true;
                request.commands.outputFolder = value.toByteArray();
                return std::nullopt;
            };
        }
        return {};
    };

    bool namesOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (namesOnly || !argument.startsWith('-') || argument == "-") {
            request.names << argument;
            continue;
        }
        if (argument == "--") {
            namesOnly = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") return PlanInquiry::Help;
        if (argument == "--version") return PlanInquiry::Version;
        if (argument == "--json") {
            json = true;
            continue;
        }
        // --commands alone: the platform's own shell. A name that happens to be "sh" after it
        // is taken as the shell; "--commands=sh" or "--" says it without doubt.
        if (argument == "--commands" && (i + 1 == arguments.size() ||
                                         !commandShellOfKey(QString::fromUtf8(arguments[i + 1])))) {
            commands = true;
            continue;
        }
        const qsizetype equals = argument.indexOf('=');
        const QByteArrayView name =
            equals < 0 ? QByteArrayView(argument) : QByteArrayView(argument).first(equals);
        const Apply apply = valueOption(name);
        if (!apply) {
            return UsageError{
                QStringLiteral("%1: is not an option; %2").arg(quoted(name), acceptedOptions())};
        }
        QByteArrayView value;
        if (equals >= 0) {
            value = QByteArrayView(argument).sliced(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError{QStringLiteral("%1: needs a value").arg(QString::fromUtf8(name))};
        }
        if (std::optional<UsageError> error = apply(value)) return *error;
    }

    if (sizeHelp) return PlanInquiry::Media;
    if (json && commands) {
        return UsageError{
            QStringLiteral("--json and --commands: one output at a time; give either")};
    }
    if (outputGiven && !commands) {
        return UsageError{QStringLiteral(
            "--output: names where the commands' files go; give it with --commands")};
    }
    if (request.names.isEmpty()) {
        return UsageError{
            QStringLiteral("FILE|FOLDER: none given; name the video files or "
                           "folders to plan (--help tells more)")};
    }
    request.output = json ? PlanOutput::Json : commands ? PlanOutput::Commands : PlanOutput::Text;
    return request;
}

QString planUsage()
{
    return QStringLiteral(
        "Usage: vantor-velt-plan [--size SIZE] [--container mkv|webm|mp4|mov|avi|ts|m2ts]\n"
        "                        [--audio copy|none|N:KBPS] [--json]\n"
        "                        [--commands [sh|powershell]] [--output FOLDER] FILE|FOLDER...\n"
        "Plans the video bitrate of each file so that the set fits SIZE.\n"
        "\n"
        "  --size SIZE        bytes, or a number with k, M, G (powers of 1,000) or Ki, Mi, Gi\n"
        "                     (powers of 1,024) and an optional B: 4.7GB, 4482MiB, 25MB;\n"
        "                     or a medium's name (--size help lists them); default: the file\n"
        "                     size set in the calculator\n"
        "  --container KEY    the container the files are muxed into (default mkv)\n"
        "  --audio copy       each file's own audio streams, as they are (the default)\n"
        "  --audio none       no audio\n"
        "  --audio N:KBPS     N streams of KBPS kbit/s (1,000 bit/s), encoded anew\n"
        "  --json             the plan as one JSON object, for scripts\n"
        "  --commands SHELL   the ffmpeg commands that encode the plan, for sh or powershell\n"
        "                     (without SHELL: the platform's own, sh on Linux, powershell on\n"
        "                     Windows)\n"
        "  --output FOLDER    with --commands: where the encoded files go (default: beside\n"
        "                     each file)\n"
        "  --                 what follows are names, also those that start with \"-\"\n"
        "\n"
        "Exit status: 0 the plan fits, 1 it does not (the plan is still printed), 2 bad usage\n"
        "or nothing readable.\n");
}

}  // namespace planner
