#include "plan/CalculatorDefaults.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/EncoderFigures.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace planner {

namespace {

CalculatorDefaults calculatorDefaultsOf(const QString& settingsFile)
{
    // The calculator's own start: its rules clamp and tie what the file holds.
    Calculator calculator;
    calculator.applySettings(ProgramSettings(settingsFile).calculator().values);
    // A hand-edited file can make one step fail; the calculator then goes on with the others.
    calculator.bringUpToDate([](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    });
    return {fileSizeOf(calculator.fileSize()).bytes, double(calculator.frameRate())};
}

}  // namespace

CalculatorDefaults calculatorDefaults()
{
    const QString calculator = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("vantor-velt" VELT_EXECUTABLE_SUFFIX));
    return calculatorDefaultsOf(settingsFileNameOf(calculator));
}

}  // namespace planner
