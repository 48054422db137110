#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The settings file read and replaced as a whole.

enum class WholeFileState { Missing, Unreadable, Read };

// Reads the whole file into `contents`. Only a regular file is read: a folder, a pipe or a device
// is unreadable (a pipe could block forever), and so is a file too large to be a settings file.
WholeFileState ReadWholeFile(const QString& fileName, QByteArray& contents);

// Makes `contents` the file's contents, `previous` being what it holds now (nothing when it is
// missing); false when that cannot be done.
//
// A temporary file beside it is written, synced and renamed over it, so that the file is always
// either the old or the new one; the file keeps its permissions. Only where the folder takes no
// new file but the file itself may be written is the file written in place: whole, from its
// start, cut to its new length and synced, so that it keeps its permissions, owner and links.
// An in-place write that fails part way writes `previous` back, as far as the disk lets it.
bool ReplaceWholeFile(const QString& fileName, QByteArrayView contents, QByteArrayView previous);
