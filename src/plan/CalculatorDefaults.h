#pragma once

#include <QString>
#include <QtGlobal>

// What the planner takes from the calculator beside it when the command line does not say: the
// file size its settings file holds, as the calculator shows it at its start, and its frame rate
// for files that state none.
struct CalculatorDefaults {
    qint64 targetBytes = 0;
    double framesPerSecond = 0;
};

namespace planner {

// The settings file is the one the calculator in the planner's own folder chooses
// (core/settings/SettingsFileName.h); none there gives the first start's values.
CalculatorDefaults calculatorDefaults();

}  // namespace planner
