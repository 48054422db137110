#include "plan/PlanReport.h"

#include "core/plan/PlanCommands.h"

#include <QStringList>

namespace planner {

namespace {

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
    SetPlan plan =
        planSet(reading.files, targetBytes, request.container, request.audio, framesPerSecond);
    plan.passedOver = reading.passedOver;
    plan.leftOut = reading.leftOut;
    const QString text = planText(plan);
    switch (request.output) {
        case PlanOutput::Text:
            report.output = text.toUtf8();
            if (!report.output.endsWith('\n')) report.output += '\n';
            break;
        case PlanOutput::Json:
            report.output = planJson(plan);
            break;
        case PlanOutput::Commands:
            report.output = planCommands(plan, reading.files, request.commands);
            break;
    }
    report.exitStatus = plan.fits ? kExitFits : kExitDoesNotFit;
    // Where the plan goes to a script, stderr says the plan's first line, which tells by how
    // much it does not fit.
    if (!plan.fits && request.output != PlanOutput::Text)
        report.error = programLine(text.section(u'\n', 0, 0));
    return report;
}

}  // namespace planner
