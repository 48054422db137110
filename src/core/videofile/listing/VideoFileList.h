#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// What a set of named files and folders stands for: the files to read, and what was passed over.

struct PassedOverFile {
    // The file system's bytes, as named or as the folder's name, a slash and the entry's name.
    QByteArray name;
    // Plain words for the tooltip: "no video file (text)", "named twice", "the same file as
    // ep1.mkv", "a folder inside a folder", "a loop of links", "cannot be read", …
    QString reason;
};

struct VideoFileList {
    // The files to read, each once, in order: the named files as given, each folder's files in
    // its place in natural name order.
    QList<QByteArray> files;
    // Counted in the status line, listed in the tooltip, in the order they were met.
    QList<PassedOverFile> passedOver;
    // Files that would have been read but for the limit.
    int leftOut = 0;
};

// Lists what `names` (files or folders, as a drop, the command line or the file dialog gives
// them) stand for.
//
// A named file is read as given, whatever it is: the file reader tells what is wrong with it. A
// named folder stands for the video and audio files directly inside it, one level deep, in
// natural name order ("ep2" before "ep10"); links are followed (a link to a folder inside is
// passed over like the folder, so nothing can lead round in a loop); hidden entries are left
// alone, as a file manager leaves them out of sight; everything else inside is passed over with
// its reason. A file met twice (the same name, a second name or a link: the same device and
// inode) is read once. At most `limit` files are taken from the whole call, the rest counted in
// leftOut. A file that vanishes from a folder while it is listed is no longer in it.
//
// Reads only names and file status, and the first bytes of a file only where its name says
// nothing of its type. Since those may hang on a file system that stopped answering, the
// calculator and the planner run it in a helper process of its own (src/lister/), never in their
// own.
//
// steps, where given, is told as the listing goes: before each named file or folder (its index
// in `names`) and after each entry of a folder, with what is listed so far.
using ListingSteps = std::function<void(int named, const VideoFileList& listed)>;
VideoFileList listVideoFiles(const QList<QByteArray>& names, int limit = 1000,
                             const ListingSteps& steps = {});
