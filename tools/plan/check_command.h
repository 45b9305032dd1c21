#pragma once

#include <QString>

namespace duxo::tools {

// `duxo-plan check`: the planning check of a plan, as the planner's list shows it (findings dismissed
// for the plan left out), written to stdout; one line per finding or a JSON array. Returns the exit
// code: 0 no findings, 1 findings, 2 the plan cannot be read.
int checkPlan(const QString& headerFile, bool german, bool json, const QString& catalogueFile);

} // namespace duxo::tools
