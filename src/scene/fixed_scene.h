#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// Builds the scene the main window is designed with: the material library `matlibGLOBAL` and every
// node that lives from start-up to exit (room, containers, templates, cameras, lights, mirrors,
// overlays), each with its initial placement and settings, and fills `Planner::nodes`. Run once, on a
// planner whose scene is still empty; start-up does it before anything else.
void buildFixedScene(planner::Planner& p);

} // namespace duxo::scene
