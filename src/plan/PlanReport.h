#pragma once

#include "core/plan/SetReading.h"
#include "plan/PlanArguments.h"

#include <QByteArray>
#include <QtGlobal>

// What the planner prints of a set once it is read, and its exit status: 0 the plan fits, 1 it
// does not (the plan is still printed; beside JSON or commands stderr says by how much), 2
// nothing readable (one line on stderr, nothing on stdout).
struct PlanReport {
    QByteArray output;
    QByteArray error;
    int exitStatus = 0;
};

inline constexpr int kExitFits = 0;
inline constexpr int kExitDoesNotFit = 1;
inline constexpr int kExitUsage = 2;

namespace planner {

PlanReport reportPlan(const PlanRequest& request, qint64 targetBytes, double framesPerSecond,
                      const SetReading::Result& reading, const QString& reader);

}  // namespace planner
