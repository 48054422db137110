#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The names a plan gives its files, for people and for scripts alike.
//
// A name is the file system's bytes read as UTF-8. A byte that is no part of valid UTF-8 (a
// Latin-1 name on Linux) is held as the lone surrogate U+DC80 + the byte, as Python's
// "surrogateescape" holds it, so that no name loses a byte and two names never become one.
QString planNameOfBytes(const QByteArray& bytes);

// A name as the plan's text and JSON write it: the contents of a JSON string without its
// quotes. A backslash and a double quote are escaped (\\, \"), a tab, a line break and a carriage
// return are \t, \n and \r, other control characters \u00NN, and a held byte is \udcNN. So
// `json.loads('"' + name + '"')` in Python gives the name back and `os.fsencode` its bytes.
QString escapedPlanName(const QString& name);

struct PlanNames {
    // The folder the files share (the file system's bytes, absolute, with "/" between the
    // folders); empty where they share none, as on two drives.
    QByteArray folder;
    // Each file's name below that folder ("S01/Episode 1.mkv"), held as planNameOfBytes holds it;
    // the whole name where it is not below the folder.
    QList<QString> names;
};

// Names `paths` (as named or found) relative to the deepest folder they all lie in. Names that
// are not absolute are taken in the program's current folder, so that "./ep1.mkv" and
// "/videos/ep2.mkv" still part only at the folder they share.
PlanNames planNames(const QList<QByteArray>& paths);
// A name relative to `folder` where it lies below it, else as it is (absolute).
QString planNameBelow(const QByteArray& folder, const QByteArray& path);
