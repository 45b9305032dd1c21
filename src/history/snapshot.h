#pragma once

#include "plans/plan_files.h"

namespace duxo::planner {
class Planner;
}

namespace duxo::history {

// The plan as a save would write it: the position list and the plan header, the header made from the
// room as it stands and the current settings. Empty without a catalogue.
using Snapshot = plans::PlanTables;

Snapshot takeSnapshot(planner::Planner& p);

// True when both hold the same plan. The stored 3D views follow the user's way of looking around, which
// is no step of its own, so they do not count.
bool samePlan(const Snapshot& a, const Snapshot& b);

// Lets `snapshot` share every record that is unchanged since `previous`, so that a long history of a
// large plan costs little more memory than its changes.
void shareRecords(Snapshot& snapshot, const Snapshot& previous);

enum class ViewKept { Yes, No };

// Makes the plan on screen the one of `snapshot` through the same rebuild as opening a plan: when only
// position records differ, just the articles of the changed records are made anew. With the view kept, the way the user looks at it stays: the view (planning or 3D), the cameras and the stored 3D
// views; otherwise the plan shows in the planning view with its own stored views, as an opened plan
// does. False when a working table refused the records (reported; the plan on screen stays).
bool restoreSnapshot(planner::Planner& p, const Snapshot& snapshot, ViewKept kept = ViewKept::Yes);

} // namespace duxo::history
