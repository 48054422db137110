#pragma once

// A state given to the calculator shown as a start of the program shows a restored one: the
// calculator's chains run once each, a failure reported and the others still run, so that every
// display agrees with it.
#include "core/calculator/Calculator.h"
#include "ui/controls/ErrorReport.h"

inline void BringDisplaysUpToDate(Calculator& calculator)
{
    calculator.bringUpToDate([](const std::function<void()>& step) { runGuarded(step); });
}
