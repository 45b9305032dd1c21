#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// The planning view is up while its tool button `speedbuttonPLANEN` is down.
bool planningViewActive(const planner::Planner& p);

// Fits the planning camera to the room and the viewer: centred over the room, zoomed so that the
// room's longer side fits the viewer's shorter one. Only while the planning view is active and the
// viewer has a size.
void CAMAUFEINBOXEN(planner::Planner& p);

// The viewer now has `width` × `height` pixels: the planning camera fits the room to it and the 3D
// camera keeps its field of view (its focal length follows the height), so that whatever draws the
// viewer's pictures, the window or the plan tool offscreen, shows the kitchen alike.
void viewerResized(planner::Planner& p, int width, int height);

// "Kameras zurücksetzen": puts both cameras back over the current room. In the 3D view the view is
// rebuilt and the shadows come back with the shadow timer.
void Kameraszurcksetzen1Click(planner::Planner& p);

} // namespace duxo::scene
