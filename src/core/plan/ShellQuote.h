#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// One word for a shell, quoted by that shell's own rules so that it reaches the program as
// exactly the bytes or text given: nothing in it expands, splits, globs or ends the command.
// Quoting does not stop a program from reading a word as its option; names that begin with "-"
// are made "./-…" by their callers.

// POSIX sh: bare where every byte is one sh leaves alone, otherwise in single quotes, each ' as
// '\''. Every byte is kept as it is, also bytes that are not UTF-8.
QByteArray shellWord(QByteArrayView bytes);

// The same word as valid UTF-8 text, for a clipboard or an editor: the runs of bytes that are not
// UTF-8, and of control characters but the line break, are written as "$(printf '\351')", octal
// escapes sh's printf turns back into the bytes.
QByteArray shellWordAsText(QByteArrayView bytes);

// PowerShell: bare where every character is one PowerShell leaves alone in a native command's
// argument, otherwise in single quotes, each of the five characters PowerShell takes for a single
// quote (' and the typographic U+2018, U+2019, U+201A, U+201B) doubled.
QString powerShellWord(QStringView text);
