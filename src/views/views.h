#pragma once

#include <span>

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Installs the view routines on the planner, so that the other subsystems reach them: the planning
// tool button, the 3D view build and leaving a preset, the shadow switch-off and the shadow timer's
// work, the window panes and front mirrors, the cover panel, and the soft shadow and reflection
// pictures the lighting presets lay over the 3D view.
void attach(planner::Planner& p);

// An event handler of the view controls, by the name the window knows it under.
struct Handler {
    const char* name;
    void (*run)(planner::Planner& p);
};

// The handlers of the view tool buttons, the planning panel's view options, the camera reset, the
// lighting presets, the fullscreen buttons and the shadow timer, for the window to bind.
std::span<const Handler> handlers();

} // namespace duxo::views
