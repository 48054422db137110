#pragma once

#include "core/plan/SetPlan.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <optional>

// The plan as commands that encode it: for each file ffmpeg's two passes with its -b:v, its
// audio copied or encoded as planned, into the planned container. Every file name is quoted by
// the target shell's own rules, so that nothing a file is named can run or be read as an option.
enum class CommandShell { Posix, PowerShell };

// "sh" and "powershell" (the planner's --commands), ASCII case folded.
std::optional<CommandShell> commandShellOfKey(QStringView key);

// What the platform's own shell is: PowerShell on Windows, sh elsewhere.
constexpr CommandShell platformCommandShell()
{
#ifdef Q_OS_WIN
    return CommandShell::PowerShell;
#else
    return CommandShell::Posix;
#endif
}

struct CommandOptions {
    CommandShell shell = CommandShell::Posix;
    // Where the encoded files go; empty: beside each source, as "NAME.velt.EXT".
    QByteArray outputFolder;
    // sh: the bytes of a name that are not UTF-8 written as printf's octal escapes, so that the
    // text is valid UTF-8 (as a clipboard holds text) and still names the file.
    bool utf8Text = false;
};

// sh text holds a name's bytes as they are (also bytes that are not UTF-8) unless utf8Text;
// PowerShell text is UTF-8. `files` are what the plan was made from: which subtitle streams
// each file holds, of which the container's kinds are kept (a file missing there keeps none).
// A plan that does not fit gives commands that only say so and fail.
QByteArray planCommands(const SetPlan& plan, const QList<PlanInputFile>& files,
                        const CommandOptions& options);
