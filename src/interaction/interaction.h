#pragma once

#include <span>

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// An event handler of the planning and 3D panels and of the properties panel, by the name the window
// knows it under ("button25backClick", "updateFORM1", ...).
struct Handler {
    const char* name;
    void (*run)(planner::Planner& p);
};

// The handlers of the step, rotation and delete buttons, the properties panel's fields, its
// "Hersteller-Maße" button and focus events, and the viewer's enter event, for the window to bind.
// The pointer, wheel and key events with their arguments are in pointer.h and keys.h.
std::span<const Handler> handlers();

} // namespace duxo::interaction
