#pragma once

#include "core/videofile/intake/LengthTaken.h"
#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/reader/ReaderFailure.h"
#include "core/videofile/reader/VideoFileFacts.h"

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

// "1 file", "1,000 files".
QString countText(qint64 count, const QString& one, const QString& many, const QLocale& locale);
// What the calculator did otherwise than asked, one note each ("the lock moved to the video
// bitrate"), and how many files were passed over, for the status line.
QStringList takenNotes(const LengthTaken& taken, int passedOver, const QLocale& locale);
// The notes as sentences, for a tooltip.
QStringList noteSentences(const QStringList& notes);

struct VideoFileReport {
    QString text;
    QString toolTip;
};

// A file that was read: its name, its size against the size set, its streams, and what the
// calculator did. `passedOver` tells of the other files named with it that give no length, one
// sentence each ("notes.txt: no video file (text)"): counted in the text, listed in the tooltip.
VideoFileReport readReport(const QString& name, const VideoFileFacts& facts, int megabytesSet,
                           const LengthTaken& taken, const QLocale& locale,
                           const QStringList& passedOver = {});
// A file that the reader would not or could not read.
QString refusalText(const QString& name, ProbeAnswer::Refusal refusal);
// A file that was read but gives no length, for a list of the files passed over.
QString noLengthText(const QString& name, const VideoFileLength& length, const QLocale& locale);
// Why a file is passed over, in words that name no file, for a list that names it beside them
// ("notes.mkv: not a video file, or it is damaged") and for the planner's reasons.
QString refusalReason(ProbeAnswer::Refusal refusal);
QString noLengthReason(const VideoFileLength& length, const QLocale& locale);

// The reader itself went wrong.
QString failureText(const QString& name, ReaderFailure failure);
QString failureReason(ReaderFailure failure);
