#pragma once

#include "core/plan/SetPlan.h"

#include <QList>

class QMenu;

// The copy menu's entries that copy the held set's plan as commands that encode it: for the
// platform's own shell ("Copy as commands": sh, PowerShell on Windows), and on Windows for sh
// too. The clipboard holds text, so sh's bytes of a name that are not UTF-8 come as printf's
// escapes, which still name the file. A plan that does not fit offers them greyed.
void addPlanCommandEntries(QMenu* menu, const SetPlan& plan, const QList<PlanInputFile>& files);
