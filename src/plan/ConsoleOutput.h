#pragma once

#include <QByteArrayView>

namespace planner {

// The planner's output, UTF-8 text. Into a pipe or a file its bytes go as they are (also a
// name's bytes that are not UTF-8, on Linux); a Windows console is given UTF-16, which shows
// every letter whatever its code page. One source file per platform.
void writeOutput(QByteArrayView utf8);
void writeError(QByteArrayView utf8);

// Whether stderr is a terminal someone watches, where the reading's progress is shown (a line
// that each report overwrites), rather than a pipe or a file that a script reads.
bool errorIsTerminal();

}  // namespace planner
