#pragma once

#include "catalogue/plain_table.h"

#include <array>

namespace duxo::planner {
class Planner;
}

namespace duxo::plans {

// Appends and stores the position record of the current article (table POS, keyed by the node's name
// in IDENT) with its catalogue values: sizes (a wall element stores the room height), hinge side, main
// front colour, no overhangs, and whether it has a plinth and a worktop (-1 when it has none). The
// placement is written by the first updatePOS. False without a current article or when the table
// refuses the record.
bool generatePOS(planner::Planner& p);

// Writes the current article's placement (plan X, Y, Z, WINKEL, PITCHANGLE) and hinge side (as text)
// into its position record and fills the properties panel from the record and the catalogue. While
// the plan is a new one the table is read again first. When no record bears the node's name nothing
// is written and the panel stays as it is; false then.
bool updatePOS(planner::Planner& p);

// The plan header record as a one-row table with the columns of KOPF: version, assortment, the room
// measures `room` (width, depth, height), every current colour setting, the three stored 3D views and the
// sun's position.
catalogue::PlainTable headerRecord(planner::Planner& p, const std::array<double, 3>& room);

// Rebuilds the plan header (table KOPF, one record): version, assortment, the measures of the room as
// generated (what the undo snapshot holds too), every current colour setting, the three stored 3D views
// and the sun's position. False when the table refused the record.
bool GENERIEREKOPF(planner::Planner& p);

} // namespace duxo::plans
