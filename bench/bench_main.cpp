// The user-action benchmarks run on the real widgets, on the offscreen platform unless the
// environment names another, in the program's own style and fonts.
#include "app/ProgramStyle.h"
#include "app/WindowsFonts.h"
#include "bench/ProgramHost.h"
#include "bench/UserActions.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns each time a window's size hints change; that says nothing about
// the program and would bury the results.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(DropSizeHintWarnings);
    QApplication app(argc, argv);
    QApplication::setStyle(createProgramStyle());
    registerWindowsFonts();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ProgramHost host;
    RegisterUserActionBenchmarks(host);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
