// vantor-velt-plan: the calculator's plan of a set of video files on the command line. It lists
// and reads the files as the calculator does (SetReading, through the file reader beside it),
// and prints the plan as text, as JSON or as the commands that encode it. No window, no display:
// Qt Core alone. The options are in PlanArguments.h, the exit statuses in PlanReport.h.
#include "app/CommandLine.h"
#include "core/plan/SetReading.h"
#include "core/videofile/reader/VideoFileProbe.h"
#include "plan/CalculatorDefaults.h"
#include "plan/ConsoleOutput.h"
#include "plan/PlanArguments.h"
#include "plan/PlanReport.h"
#include "plan/SizeArgument.h"

#include <QCoreApplication>

#include <type_traits>

namespace {

void printError(const QString& line)
{
    planner::writeError("vantor-velt-plan: " + line.toUtf8() + '\n');
}

int answer(PlanInquiry inquiry)
{
    switch (inquiry) {
        case PlanInquiry::Help:
            planner::writeOutput(planner::planUsage().toUtf8());
            break;
        case PlanInquiry::Version:
            planner::writeOutput("vantor-velt-plan " VELT_VERSION "\n");
            break;
        case PlanInquiry::Media:
            planner::writeOutput(planner::mediaListText().toUtf8());
            break;
    }
    return kExitFits;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The calculator's settings are kept under its name (on Windows the application data
    // folder is named after it).
    QCoreApplication::setApplicationName(QStringLiteral("vantor-velt"));
    const ParsedArguments parsed = planner::parsePlanArguments(commandLine(argc, argv).mid(1));
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        printError(error->message);
        return kExitUsage;
    }
    if (const auto* inquiry = std::get_if<PlanInquiry>(&parsed)) return answer(*inquiry);
    // Neither an error nor an inquiry: a request.
    const PlanRequest& request = *std::get_if<PlanRequest>(&parsed);

    const CalculatorDefaults defaults = planner::calculatorDefaults();
    const qint64 targetBytes = request.targetBytes.value_or(defaults.targetBytes);
    const QString reader = VideoFileProbe::readerBesideProgram();
    SetReading reading(reader);
    // Where someone watches, a long reading shows how far it is, one line overwritten.
    qsizetype progressShown = 0;
    if (planner::errorIsTerminal()) {
        QObject::connect(&reading, &SetReading::progressed, &app, [&](int done, int total) {
            if (total < 2) return;
            const QByteArray line =
                QStringLiteral("Reading %1 of %2 files…").arg(done).arg(total).toUtf8();
            planner::writeError('\r' + line);
            progressShown = line.size();
        });
    }
    QObject::connect(&reading, &SetReading::finished, &app, [&](const SetReading::Result& result) {
        if (progressShown > 0) planner::writeError('\r' + QByteArray(progressShown, ' ') + '\r');
        const PlanReport report =
            planner::reportPlan(request, targetBytes, defaults.framesPerSecond, result, reader);
        planner::writeOutput(report.output);
        planner::writeError(report.error);
        QCoreApplication::exit(report.exitStatus);
    });
    // Copied audio counts with its real bytes, also where a file does not state them.
    reading.read(request.names, request.audio.mode == AudioChoice::Mode::Copy);
    return QCoreApplication::exec();
}
