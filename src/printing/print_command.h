#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::printing {

// Under the cover panel: deselects and takes the picture of the planning view (without the black
// plane under the plan) and of the 3D view into `imageAUFRISS` and `image3D`, whichever view is up
// first; the cover's progress goes to 66. Leaves whichever view was taken last.
void takePictures(planner::Planner& p);

// The print tool button: under the cover panel, takes the picture of the planning view (without the
// black plane under the plan) and of the 3D view into `imageAUFRISS` and `image3D`, whichever view
// is up first, then disables the main window and shows the print preview, which lays out the pages.
// Ends in the planning view with its button down.
void speedbuttonDRUCKENClick(planner::Planner& p);

} // namespace duxo::printing
