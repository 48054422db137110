#include "core/videofile/words/VideoFileText.h"

#include "core/videofile/words/VideoFileSetText.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

QString streamsText(const VideoFileFacts& facts, const VideoFileLength& length,
                    const QLocale& locale)
{
    QStringList parts;
    if (facts.video) {
        if (length.isKnown()) parts << durationText(length.duration, locale);
        if (facts.video->averageRate.isKnown()) {
            QString rate = FrameRateText(facts.video->averageRate, locale) + QStringLiteral(" fps");
            if (facts.video->isVariableRate()) rate += QStringLiteral(" (variable)");
            parts << rate;
        }
        parts << (facts.audio.isEmpty() ? QStringLiteral("no audio")
                                        : countText(facts.audio.size(), QStringLiteral("audio"),
                                                    QStringLiteral("audio"), locale));
    } else {
        QString audio = QStringLiteral("audio only");
        if (length.isKnown()) audio += QLatin1Char(' ') + durationText(length.duration, locale);
        parts << audio;
        if (facts.audio.size() > 1)
            parts << countText(facts.audio.size(), QStringLiteral("stream"),
                               QStringLiteral("streams"), locale);
    }
    if (!facts.subtitleStreams.isEmpty())
        parts << countText(facts.subtitleStreams.size(), QStringLiteral("subtitle"),
                           QStringLiteral("subtitles"), locale);
    return parts.join(QStringLiteral(", "));
}

QString hoursText(int seconds, const QLocale& locale)
{
    return countText(seconds / 3600, QStringLiteral("hour"), QStringLiteral("hours"), locale);
}

// Why a file that was read gives no length.
QString missingReason(const VideoFileLength& length, const QLocale& locale)
{
    switch (length.missing) {
        case VideoFileLength::Missing::NoStreams:
            return QStringLiteral("no video or audio stream");
        case VideoFileLength::Missing::UnknownDuration:
            return QStringLiteral("its length is not stated");
        case VideoFileLength::Missing::ZeroDuration:
            return QStringLiteral("it lasts 0 seconds");
        case VideoFileLength::Missing::BeyondAnyVideo:
            return QStringLiteral("it claims to last %1, longer than any real video")
                .arg(countText((length.duration + 3'599'999'999) / 3'600'000'000,
                               QStringLiteral("hour"), QStringLiteral("hours"), locale));
        case VideoFileLength::Missing::Nothing:
            break;
    }
    return {};
}

// What became of the length, or why it stays.
QStringList lengthNotes(const VideoFileLength& length, const LengthTaken& taken, int passedOver,
                        const QLocale& locale)
{
    QStringList notes;
    if (length.missing != VideoFileLength::Missing::Nothing)
        notes << missingReason(length, locale) + QStringLiteral(": the length stays");
    return notes + takenNotes(taken, passedOver, locale);
}

QString sourceText(VideoFileLength::Source source)
{
    switch (source) {
        case VideoFileLength::Source::Video:
            return QStringLiteral("of the video stream");
        case VideoFileLength::Source::Container:
            return QStringLiteral("of the file (the video stream states none)");
        case VideoFileLength::Source::Audio:
            return QStringLiteral("of the longest audio stream (no video)");
        case VideoFileLength::Source::None:
            break;
    }
    return {};
}

QString bitrateText(const std::optional<qint64>& bitrate, const QLocale& locale)
{
    return bitrate ? locale.toString(*bitrate) + QStringLiteral(" bit/s")
                   : QStringLiteral("bit rate not stated");
}

QStringList detailLines(const QString& name, const VideoFileFacts& facts,
                        const VideoFileLength& length, int megabytesSet, const QLocale& locale)
{
    QStringList lines{name};
    lines << sizeAgainstSetText(facts.sizeBytes, megabytesSet, locale) + QStringLiteral(" (") +
                 countText(facts.sizeBytes, QStringLiteral("byte"), QStringLiteral("bytes"),
                           locale) +
                 QLatin1Char(')');
    if (length.isKnown()) {
        lines << QStringLiteral("Length %1 %2, taken as %3 s")
                     .arg(durationText(length.duration, locale), sourceText(length.source),
                          locale.toString(length.seconds()));
    }
    if (facts.containerDuration && length.source != VideoFileLength::Source::Container)
        lines << QStringLiteral("The file as a whole: %1")
                     .arg(durationText(*facts.containerDuration, locale));
    if (facts.video) {
        const VideoStreamFacts& video = *facts.video;
        QString line = QStringLiteral("Video:");
        if (video.averageRate.isKnown())
            line +=
                QStringLiteral(" %1 fps on average").arg(FrameRateText(video.averageRate, locale));
        if (video.nominalRate.isKnown() && video.nominalRate != video.averageRate)
            line +=
                QStringLiteral(", %1 fps nominal").arg(FrameRateText(video.nominalRate, locale));
        if (video.isVariableRate()) line += QStringLiteral(" (variable frame rate)");
        if (video.frames)
            line += QStringLiteral(", ") + countText(*video.frames, QStringLiteral("frame"),
                                                     QStringLiteral("frames"), locale);
        lines << line;
    }
    for (int i = 0; i < facts.audio.size(); ++i) {
        const AudioStreamFacts& audio = facts.audio.at(i);
        const QString codec =
            audio.codec.isEmpty() ? QStringLiteral("codec not stated") : audio.codec;
        const QString channels = audio.channels
                                     ? countText(*audio.channels, QStringLiteral("channel"),
                                                 QStringLiteral("channels"), locale)
                                     : QStringLiteral("channels not stated");
        QString line =
            QStringLiteral("Audio %1: %2, %3, %4")
                .arg(locale.toString(i + 1), codec, channels, bitrateText(audio.bitrate, locale));
        if (audio.duration) line += QStringLiteral(", ") + durationText(*audio.duration, locale);
        lines << line;
    }
    lines << QStringLiteral("Subtitle streams: %1")
                 .arg(locale.toString(facts.subtitleStreams.size()));
    lines << QStringLiteral("Overall: %1").arg(bitrateText(facts.bitrate, locale));
    return lines;
}

}  // namespace

QString countText(qint64 count, const QString& one, const QString& many, const QLocale& locale)
{
    return locale.toString(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QStringList takenNotes(const LengthTaken& taken, int passedOver, const QLocale& locale)
{
    QStringList notes;
    if (taken.longestRaisedTo > 0) {
        notes << QStringLiteral(
                     "the longest length was raised to %1 (File ▸ Options ▸ Max "
                     "length)")
                     .arg(hoursText(taken.longestRaisedTo, locale));
    }
    if (taken.beyondLongestOffered) {
        notes << QStringLiteral(
                     "longer than %1, the longest length there is: the figures are "
                     "for %1 and %2 would not fit")
                     .arg(hoursText(taken.longestOffered, locale),
                          taken.files == 1 ? QStringLiteral("the file")
                                           : QStringLiteral("the files"));
    }
    if (taken.pulledBackTo > 0)
        notes << QStringLiteral("the locked section's limit put the length at %1")
                     .arg(wholeSecondsText(taken.pulledBackTo, locale));
    if (taken.lockMoved) notes << QStringLiteral("the lock moved to the video bitrate");
    if (passedOver > 0)
        notes << countText(passedOver, QStringLiteral("file passed over"),
                           QStringLiteral("files passed over"), locale);
    if (taken.filesLeftOut > 0)
        notes << countText(taken.filesLeftOut, QStringLiteral("more file left out"),
                           QStringLiteral("more files left out"), locale);
    return notes;
}

QStringList noteSentences(const QStringList& notes)
{
    QStringList sentences;
    for (const QString& note : notes)
        sentences << note.left(1).toUpper() + note.mid(1) + QLatin1Char('.');
    return sentences;
}

QString durationText(qint64 microseconds, const QLocale& locale)
{
    const qint64 hundredths = microseconds / 10'000;
    const qint64 seconds = hundredths / 100;
    const auto two = [&locale](qint64 value) {
        return locale.toString(value).rightJustified(2, locale.zeroDigit().at(0));
    };
    QString text = seconds >= 3600
                       ? locale.toString(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60)
                       : locale.toString(seconds / 60);
    return text + QLatin1Char(':') + two(seconds % 60) + locale.decimalPoint() +
           two(hundredths % 100);
}

QString FrameRateText(const FrameRate& rate, const QLocale& locale)
{
    const double rounded = std::round(rate.value() * 1000) / 1000;
    QString text = locale.toString(rounded, 'f', 3);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(locale.zeroDigit())) text.chop(locale.zeroDigit().size());
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

QString sizeAgainstSetText(qint64 bytes, int megabytesSet, const QLocale& locale)
{
    const double megabytes = double(bytes) / kBytesPerMegabyte;
    QString text = locale.toString(megabytes, 'f', 1) + QStringLiteral(" MB");
    if (megabytesSet > 0) {
        const double share = double(bytes) / (double(megabytesSet) * kBytesPerMegabyte) * 100;
        text += QStringLiteral(", %1 % of the %2 MB set")
                    .arg(locale.toString(share, 'f', 1), locale.toString(megabytesSet));
    }
    return text;
}

VideoFileReport readReport(const QString& name, const VideoFileFacts& facts, int megabytesSet,
                           const LengthTaken& taken, const QLocale& locale,
                           const QStringList& passedOver)
{
    const VideoFileLength length = lengthOf(facts);
    // The window is narrow: what the user most needs to know comes first, the size for a
    // finished encode, then anything the calculator did otherwise than asked.
    QStringList parts{name, sizeAgainstSetText(facts.sizeBytes, megabytesSet, locale)};
    const QStringList notes = lengthNotes(length, taken, int(passedOver.size()), locale);
    if (!notes.isEmpty()) parts << notes.join(QStringLiteral("; "));
    const QString streams = streamsText(facts, length, locale);
    if (!streams.isEmpty()) parts << streams;

    QStringList detail = detailLines(name, facts, length, megabytesSet, locale);
    detail << noteSentences(notes);
    for (const QString& other : passedOver) detail << QStringLiteral("Passed over: ") + other;
    return {parts.join(QStringLiteral(" — ")), detail.join(QLatin1Char('\n'))};
}

QString refusalText(const QString& name, ProbeAnswer::Refusal refusal)
{
    // The reason reads on from the name: "ep1.mkv is empty (0 bytes)".
    using R = ProbeAnswer::Refusal;
    switch (refusal) {
        case R::Folder:
        case R::NotRegular:
        case R::Empty:
        case R::NotMedia:
        case R::MemoryLimit:
            return name + QStringLiteral(" is ") + refusalReason(refusal);
        case R::NoStreams:
            return name + QStringLiteral(" holds ") + refusalReason(refusal);
        case R::Missing:
        case R::Unreadable:
        case R::None:
            break;
    }
    return name + QStringLiteral(": ") + refusalReason(refusal);
}

QString refusalReason(ProbeAnswer::Refusal refusal)
{
    using R = ProbeAnswer::Refusal;
    switch (refusal) {
        case R::Missing:
            return QStringLiteral("there is no such file");
        case R::Unreadable:
            return QStringLiteral("the file may not be read");
        case R::Folder:
            return QStringLiteral("a folder, not a video file");
        case R::NotRegular:
            return QStringLiteral("not a file (a pipe or a device)");
        case R::Empty:
            return QStringLiteral("empty (0 bytes)");
        case R::NotMedia:
            return QStringLiteral("not a video file, or it is damaged");
        case R::NoStreams:
            return QStringLiteral("no video or audio stream");
        case R::MemoryLimit:
            return QStringLiteral(
                "damaged: reading it took more memory than any video file "
                "needs");
        case R::None:
            break;
    }
    return failureReason(ReaderFailure::Garbage);
}

QString noLengthText(const QString& name, const VideoFileLength& length, const QLocale& locale)
{
    return name + QStringLiteral(": ") + noLengthReason(length, locale);
}

QString noLengthReason(const VideoFileLength& length, const QLocale& locale)
{
    return missingReason(length, locale);
}

QString failureText(const QString& name, ReaderFailure failure)
{
    return name + QStringLiteral(": ") + failureReason(failure);
}

QString failureReason(ReaderFailure failure)
{
    switch (failure) {
        case ReaderFailure::Missing:
            return QStringLiteral(
                "the file reader vantor-velt-probe is missing (reinstall "
                "Vantor Velt)");
        case ReaderFailure::Crashed:
            return QStringLiteral("the file reader broke down");
        case ReaderFailure::TimedOut:
            return QStringLiteral("the file reader was stopped after 10 seconds");
        case ReaderFailure::Garbage:
            break;
    }
    return QStringLiteral("the file reader's answer makes no sense");
}
