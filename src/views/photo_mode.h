#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Builds the 3D view: the perspective camera and the colour panel with the 3D catalogue, every article
// with all its parts (wall units shown again), hinge side, plinth and worktop applied, the window and
// door items gathered under `freeformSELFILUM` with their night pictures, the room lights, projectors
// and hard shadows.
void PHOTOMODUS(planner::Planner& p);

// Leaves a lighting preset for the plain 3D working look: overlays gone, fronts reloaded, night
// pictures, working lights and projectors, the preset buttons released. Nothing when no preset button
// is down.
void PLANUNGSMODUS3D(planner::Planner& p);

// Drops the shadows while the camera or an article moves: the shadow timer stops, the soft shadow
// overlay and the hard shadows go.
void SCHATTENAUS(planner::Planner& p);
// When the shadow timer fires: the hard shadows come back (the soft shadow does not).
void timerSHADOWSTimer(planner::Planner& p);

} // namespace duxo::views
