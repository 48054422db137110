#pragma once

#include "core/plan/SetPlan.h"

#include <QByteArray>

// The plan as commands that encode it: for each file ffmpeg's two passes with its -b:v, its
// audio copied or encoded as planned, into the planned container. Every file name is quoted by
// the target shell's own rules, so that nothing a file is named can run or be read as an option.
enum class CommandShell { Posix, PowerShell };

struct CommandOptions {
    CommandShell shell = CommandShell::Posix;
    // Where the encoded files go; empty: beside each source, as "NAME.velt.EXT".
    QByteArray outputFolder;
};

// sh text holds a name's bytes as they are (also bytes that are not UTF-8); PowerShell text is
// UTF-8.
QByteArray planCommands(const SetPlan& plan, const CommandOptions& options);
