#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The plan of a set of files for the encoder: what each file of the set may take of the size set
// at the bitrate the calculator shows, and the bitrate to give the encoder, which is the same for
// every file since one bitrate fits them all.
struct PlanFile {
    QString name;
    qint64 seconds = 0;  // its length as the set counts it (rounded up)
};

// Plain text, a line a file and then the total, the fields parted by tabs: name, length, its
// share in MB and in bytes, "-b:v 2306k". Numbers carry no group separators, so that a script or a
// spreadsheet takes them as they are; a name's tabs and line breaks become spaces.
QString planText(const QList<PlanFile>& files, double totalBitsPerSecond, qint64 videoKbit);
