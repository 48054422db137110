#include "core/videofile/VideoFilePlan.h"

#include "core/videofile/VideoFileSetText.h"

#include <QLocale>
#include <QStringList>

namespace {

QString planLine(const QString& name, qint64 seconds, qint64 shareBytes, const QString& bitrate)
{
    const QLocale c = QLocale::c();
    return QStringList{name, wholeSecondsText(seconds, c),
                       QString::number(double(shareBytes) / 1048576.0, 'f', 1) +
                           QStringLiteral(" MB"),
                       QString::number(shareBytes) + QStringLiteral(" bytes"), bitrate}
        .join(QLatin1Char('\t'));
}

QString oneLine(QString name)
{
    for (QChar& c : name) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return name;
}

}  // namespace

QString planText(const QList<PlanFile>& files, double totalBitsPerSecond, qint64 videoKbit)
{
    const QString bitrate = QStringLiteral("-b:v %1k").arg(videoKbit);
    QStringList lines;
    qint64 seconds = 0;
    qint64 bytes = 0;
    for (const PlanFile& file : files) {
        const qint64 share = shareBytes(totalBitsPerSecond, file.seconds);
        lines << planLine(oneLine(file.name), file.seconds, share, bitrate);
        seconds += file.seconds;
        bytes += share;
    }
    lines << planLine(QStringLiteral("Total, %1 files").arg(files.size()), seconds, bytes, bitrate);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
