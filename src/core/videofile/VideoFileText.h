#pragma once

#include "core/videofile/ProbeAnswer.h"
#include "core/videofile/VideoFileFacts.h"
#include "core/videofile/VideoFileLength.h"

#include <QLocale>
#include <QString>

// The status line's and its tooltip's words about a video file, with the separators of `locale`.
// File sizes count 1 MB = 1,048,576 bytes, as the calculator does.

// 44:59.96, or 1:02:03.45 from an hour on; the hundredths are cut, not rounded.
QString durationText(qint64 microseconds, const QLocale& locale);
// At most three decimals: 25, 23.976, 29.97.
QString FrameRateText(const FrameRate& rate, const QLocale& locale);
// "697.1 MB, 99.2 % of the 703 MB set".
QString sizeAgainstSetText(qint64 bytes, int megabytesSet, const QLocale& locale);

// What the calculator did with the file's length, for the words that tell the user.
struct LengthTaken {
    bool lockMoved = false;        // the length was the locked section; the video bitrate is now
    int longestSeconds = 0;        // the longest length, where the file is longer (else 0)
    bool beyondOptions = false;    // longer than the longest length the options offer at all
    int pulledBackTo = 0;          // where the lock's limits left the length instead (else 0)
    int filesLeftOut = 0;          // other files of the same drop, not read
};

struct VideoFileReport {
    QString text;
    QString toolTip;
};

// A file that was read: its name, its size against the size set, its streams, and what the
// calculator did.
VideoFileReport readReport(const QString& name, const VideoFileFacts& facts, int megabytesSet,
                           const LengthTaken& taken, const QLocale& locale);
// A file that the reader would not or could not read.
QString refusalText(const QString& name, ProbeAnswer::Refusal refusal);

// The reader itself went wrong.
enum class ReaderFailure { Missing, Crashed, TimedOut, Garbage };
QString failureText(const QString& name, ReaderFailure failure);
