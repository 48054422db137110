#pragma once

// The calculator panel's number fields made without a start, for the tests that begin from a
// calculator no saved state has reached (its ranges and positions as a new engine has them). The
// program makes them only within CalculatorPanel::restore.
#include "ui/calculator/CalculatorPanel.h"

struct CalculatorPanelFields {
    static void make(CalculatorPanel& panel) { panel.createNumberFields(); }
};
