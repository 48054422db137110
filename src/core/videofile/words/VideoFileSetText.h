#pragma once

#include "core/text/TextRoom.h"
#include "core/videofile/reader/VideoFileFacts.h"
#include "core/videofile/words/VideoFileText.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The status line's and its tooltip's words about a set of video files, whose lengths are summed
// into one, with the separators of `locale`.

// The files of a set that give a length, in the set's order.
struct VideoFileSetFile {
    QString name;
    VideoFileFacts facts;
    // Where the plan keeps the file's own audio, how its bytes were known ("stated", "constant
    // bitrate", "counted", "estimated", "no audio"); empty where the plan does not keep it.
    QString audioKnown = {};
};

// "2:58:41", or "44:59" below an hour: whole seconds, as the length section counts them.
QString wholeSecondsText(qint64 seconds, const QLocale& locale);

// A file's share of the size set: what the total bitrate makes of its length, in whole bytes,
// rounded down so that the shares never add up to more than the size.
qint64 shareBytes(double totalBitsPerSecond, qint64 seconds);

// "4 files, 2:58:41 — 697.1 MB, 99.2 % of the 703 MB set — the notes". The tooltip has a row a
// file (name, length, its share of the size at `totalBitsPerSecond`, its own size, and where
// the files tell it, how its audio's bytes were known), the total,
// each file passed over (`passedOver`: one sentence each) and the notes. It keeps to `room`
// (the screen's, where it shows): as many files and files passed over as its lines hold, then
// "… and N more" for each list; names and sentences too long for it shortened in their middle.
VideoFileReport setReport(const QList<VideoFileSetFile>& files, const QStringList& passedOver,
                          double totalBitsPerSecond, int megabytesSet, const LengthTaken& taken,
                          const QLocale& locale, const TextRoom& room = {});

// A set of which no file gives a length: nothing changed, and each file's reason (of one file,
// its reason is the text), the tooltip kept to `room` as setReport keeps it.
VideoFileReport nothingReadReport(const QStringList& passedOver, const QLocale& locale,
                                  const TextRoom& room = {});
