#include "plan/PlanReport.h"

#include "core/plan/PlanCommands.h"

#include <QStringList>

namespace {

constexpr qint64 kMegabyte = 1048576;

QString megabytesUp(qint64 bytes)
{
    return QString::number((bytes + kMegabyte - 1) / kMegabyte);
}

QString megabytesDown(qint64 bytes)
{
    return QString::number(bytes / kMegabyte);
}

QByteArray programLine(const QString& line)
{
    return "vantor-velt-plan: " + line.toUtf8() + '\n';
}

// "a.mkv: missing; b.txt: no video file (text)": what was passed over, for the line that says
// nothing could be read.
QString passedOverText(const QList<PassedOverFile>& passedOver)
{
    QStringList parts;
    for (const PassedOverFile& file : passedOver) {
        parts << QString::fromUtf8(file.name) + QStringLiteral(": ") + file.reason;
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

QString shortfallLine(const SetPlan& plan)
{
    if (plan.audioBytes >= plan.targetBytes) {
        return QStringLiteral("the audio alone takes %1 MB of the %2 MB set")
            .arg(megabytesUp(plan.audioBytes), megabytesDown(plan.targetBytes));
    }
    return QStringLiteral("the plan does not fit: %1 MB over the %2 MB set")
        .arg(megabytesUp(plan.shortfallBytes()), megabytesDown(plan.targetBytes));
}

PlanReport reportPlan(const PlanRequest& request, qint64 targetBytes, double framesPerSecond,
                      const SetReading::Result& reading, const QString& reader)
{
    PlanReport report;
    if (reading.files.isEmpty()) {
        report.exitStatus = kExitUsage;
        if (reading.readerMissing) {
            report.error = programLine(
                QStringLiteral("FILE|FOLDER: cannot be read without the file reader %1, which is "
                               "not there or does not run; reinstall the program")
                    .arg(reader));
        } else {
            report.error = programLine(
                QStringLiteral("FILE|FOLDER: nothing readable: %1; give video files or folders "
                               "that hold them")
                    .arg(passedOverText(reading.passedOver)));
        }
        return report;
    }
    SetPlan plan = planSet(reading.files, targetBytes, request.container, request.audio,
                           framesPerSecond);
    plan.passedOver = reading.passedOver;
    plan.leftOut = reading.leftOut;
    switch (request.output) {
        case PlanOutput::Text:
            report.output = planText(plan).toUtf8();
            if (!report.output.endsWith('\n')) report.output += '\n';
            break;
        case PlanOutput::Json:
            report.output = planJson(plan);
            break;
        case PlanOutput::Commands:
            report.output = planCommands(plan, request.commands);
            break;
    }
    report.exitStatus = plan.fits ? kExitFits : kExitDoesNotFit;
    if (!plan.fits) report.error = programLine(shortfallLine(plan));
    return report;
}
