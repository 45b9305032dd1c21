#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Fullscreen, a state of the 3D view: the viewer alone fills the screen, with two small buttons at the
// top to leave it and to save a picture of the screen. Entering from the planning view builds the 3D
// view; a lighting preset that is shown is built again for the new size, on entering and on leaving.
void speedbuttonVOLLBILDClick(planner::Planner& p);
void speedbuttonVOLLBILDEXITClick(planner::Planner& p);

// Saves the screen, without the two buttons, as a JPEG file the user names ("PLAN1.JPG" suggested).
void speedbuttonVOLLBILDSPEICHERNClick(planner::Planner& p);

} // namespace duxo::views
