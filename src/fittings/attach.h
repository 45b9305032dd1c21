#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::fittings {

// Installs the front pass, the handle pass and the hinge flip as the planner's routines, so that
// start-up, a pick in the catalogue and opening a plan run them.
void attach(planner::Planner& p);

} // namespace duxo::fittings
