#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The three stored 3D views (Planner::camSlots, numbered 1 to 3; `aktCAM` is the current one): the
// height and distance of `cam3D` relative to its pivot and the pivot `cubeRAUMFIX`'s position and
// turn angle. The fit of the planning camera and the reset of both cameras are
// scene::CAMAUFEINBOXEN and scene::Kameraszurcksetzen1Click.

// The current slot follows the 3D camera (while the user moves it).
void storeCameraSlot(planner::Planner& p);
// Puts the 3D camera where slot `slot` (1 to 3) says; nothing for another number.
void recallCameraSlot(planner::Planner& p, int slot);

// The keys 1, 2 and 3 in the 3D view: leave the lighting preset, recall that slot, turn the window
// panes and front mirrors for it and make it the current slot. Nothing in the planning view.
void cameraKey(planner::Planner& p, int slot);

} // namespace duxo::views
