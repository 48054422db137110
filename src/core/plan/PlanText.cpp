// The plan as text for people, spreadsheets and scripts alike: a line that says whether it fits,
// then a line a file, the fields parted by tabs, numbers without group separators.
#include "core/plan/SetPlan.h"

#include "core/plan/PlanNames.h"
#include "core/videofile/words/StreamBytesText.h"
#include "core/videofile/words/VideoFileSetText.h"
#include "core/videofile/words/VideoFileText.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

// One decimal, rounded up: a shortfall of a byte is never "0.0 MB".
QString megabytesUp(qint64 bytes)
{
    return QString::number(std::ceil(double(bytes) / kBytesPerMegabyte * 10) / 10, 'f', 1);
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / kBytesPerMegabyte, 'f', 1);
}

// "703" for a size of whole megabytes, as the calculator sets them, else "703.5".
QString sizeSet(qint64 bytes)
{
    if (bytes % 1048576 == 0) return QString::number(bytes / 1048576);
    return megabytes(bytes);
}

QString lengthText(qint64 seconds)
{
    return wholeSecondsText(seconds, QLocale::c());
}

QString filesText(qint64 count)
{
    return countText(count, QStringLiteral("file"), QStringLiteral("files"), QLocale::c());
}

QString audioText(const AudioChoice& audio)
{
    switch (audio.mode) {
        case AudioChoice::Mode::Copy:
            return QStringLiteral("each file's audio kept as it is");
        case AudioChoice::Mode::None:
            return QStringLiteral("no audio");
        case AudioChoice::Mode::Encode:
            break;
    }
    return QStringLiteral("audio encoded as %1 of %2 kbit/s%3")
        .arg(countText(audio.streams, QStringLiteral("stream"), QStringLiteral("streams"),
                       QLocale::c()))
        .arg(audio.kbps)
        .arg(audio.pcm ? QStringLiteral(" PCM") : QString());
}

// How the file's audio bytes were known, or what the audio is.
QString audioKnownText(const SetPlan& plan, const PlannedFile& file)
{
    switch (plan.audio.mode) {
        case AudioChoice::Mode::Copy:
            return file.audioBytes > 0 ? streamBytesSourceText(file.audioKnown)
                                       : QStringLiteral("no audio");
        case AudioChoice::Mode::None:
            return QStringLiteral("no audio");
        case AudioChoice::Mode::Encode:
            break;
    }
    return QStringLiteral("encoded");
}

QString firstLine(const SetPlan& plan)
{
    const QString set = QStringLiteral("the %1 MB set").arg(sizeSet(plan.targetBytes));
    const QString files =
        filesText(plan.files.size()) + QStringLiteral(", ") + lengthText(plan.totalSeconds);
    const QString how =
        QStringLiteral(" in %1, %2")
            .arg(QString::fromLatin1(encoder::containerInfo(plan.container).caption),
                 audioText(plan.audio));
    QString line;
    if (plan.fits) {
        line = QStringLiteral("Fits: %1 — %2 MB planned of %3")
                   .arg(files, megabytes(plan.plannedBytes), set);
    } else if (plan.files.isEmpty()) {
        line = QStringLiteral("Does not fit: no file gives a length");
    } else if (plan.audioBytes > plan.targetBytes) {
        line = QStringLiteral("Does not fit: the audio alone takes %1 MB of %2 — %3")
                   .arg(megabytesUp(plan.audioBytes), set, files);
    } else {
        const double percent =
            std::ceil(double(plan.shortfallBytes()) * 1000 / double(plan.targetBytes)) / 10;
        line = QStringLiteral("Does not fit: %1 need %2 MB (%3 %) more than %4")
                   .arg(files, megabytesUp(plan.shortfallBytes()), QString::number(percent, 'f', 1),
                        set);
    }
    line += how;
    QStringList besides;
    if (!plan.passedOver.isEmpty())
        besides << filesText(plan.passedOver.size()) + QStringLiteral(" passed over");
    if (plan.leftOut > 0) besides << filesText(plan.leftOut) + QStringLiteral(" left out");
    if (!besides.isEmpty()) line += QStringLiteral("; ") + besides.join(QStringLiteral(", "));
    return line;
}

QString fileLine(const SetPlan& plan, const PlannedFile& file)
{
    return QStringList{escapedPlanName(file.name),
                       lengthText(file.seconds),
                       megabytes(file.shareBytes),
                       QString::number(file.shareBytes),
                       file.fits ? QStringLiteral("-b:v ") + file.videoBitrateText
                                 : QStringLiteral("does not fit"),
                       QString::number(file.audioBytes),
                       audioKnownText(plan, file),
                       QString::number(file.subtitleBytes),
                       QString::number(file.containerBytes),
                       QString::number(file.plannedBytes)}
        .join(QLatin1Char('\t'));
}

QString totalLine(const SetPlan& plan)
{
    qint64 shares = 0;
    qint64 subtitles = 0;
    qint64 container = 0;
    for (const PlannedFile& file : plan.files) {
        shares += file.shareBytes;
        subtitles += file.subtitleBytes;
        container += file.containerBytes;
    }
    return QStringList{QStringLiteral("Total, ") + filesText(plan.files.size()),
                       lengthText(plan.totalSeconds),
                       megabytes(shares),
                       QString::number(shares),
                       QString(),
                       QString::number(plan.audioBytes),
                       QString(),
                       QString::number(subtitles),
                       QString::number(container),
                       QString::number(plan.plannedBytes)}
        .join(QLatin1Char('\t'));
}

}  // namespace

QString planText(const SetPlan& plan)
{
    QStringList lines{firstLine(plan)};
    if (!plan.folder.isEmpty())
        lines << QStringLiteral("Folder\t") + escapedPlanName(planNameOfBytes(plan.folder));
    lines << QStringLiteral(
        "File\tLength\tShare MB\tShare bytes\tVideo\tAudio bytes\tAudio\t"
        "Subtitle bytes\tContainer bytes\tPlanned bytes");
    for (const PlannedFile& file : plan.files) lines << fileLine(plan, file);
    lines << totalLine(plan);
    for (const PassedOverFile& file : plan.passedOver) {
        lines << QStringLiteral("Passed over\t") +
                     escapedPlanName(planNameBelow(plan.folder, file.name)) + QLatin1Char('\t') +
                     escapedPlanName(file.reason);
    }
    if (plan.leftOut > 0) {
        lines << QStringLiteral("Left out\t%1 beyond the most a set holds")
                     .arg(filesText(plan.leftOut));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
