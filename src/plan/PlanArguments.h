#pragma once

#include "core/encoder/Container.h"
#include "core/plan/PlanCommands.h"
#include "core/plan/SetPlan.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

// What the planner is asked, read from its arguments:
//
//   vantor-velt-plan [--size SIZE] [--container mkv|webm|mp4|mov|avi|ts|m2ts]
//                    [--audio copy|none|N:KBPS] [--json] [--commands [sh|powershell]]
//                    [--output FOLDER] [--] FILE|FOLDER…
//
// An option's value follows it as the next argument or after "=" ("--size=25MB"); --commands
// without one is for the platform's own shell (sh, PowerShell on Windows). Everything
// after "--", and every argument that does not start with "-", is a file or folder, kept as its
// bytes; an option given twice counts as last given.

enum class PlanOutput { Text, Json, Commands };

struct PlanRequest {
    // Empty: the file size of the calculator's settings.
    std::optional<qint64> targetBytes;
    Container container = Container::Matroska;
    AudioChoice audio;
    PlanOutput output = PlanOutput::Text;
    CommandOptions commands;
    QList<QByteArray> names;
};

// Answers that end the planner before it reads a file.
enum class PlanInquiry { Help, Version, Media };

// Bad usage: the one line the planner prints (without its own name), naming the argument, the
// reason and what is accepted.
struct UsageError {
    QString message;
};

using ParsedArguments = std::variant<PlanRequest, PlanInquiry, UsageError>;

namespace planner {

// `arguments` without the program's own name.
ParsedArguments parsePlanArguments(const QList<QByteArray>& arguments);

// The streams and kbit/s that N:KBPS may ask.
inline constexpr int kMostAudioStreams = 9;
inline constexpr int kMostAudioKbps = 9999;

// --help's text.
QString planUsage();

}  // namespace planner
