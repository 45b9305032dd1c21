#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

class Handlers;

// The two views in their plain form, for as long as the view modes with their lighting presets are
// not installed: the planning tool button shows the plan (grid floor, lights off, planning panel and
// tree), the 3D tool button the lit room in perspective (floor colour, colour panel and tree). Installs
// only what is missing, so the full view modes win whenever they are there.
void installBasicViews(planner::Planner& p, Handlers& handlers);

} // namespace duxo::ui
