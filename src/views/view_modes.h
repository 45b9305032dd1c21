#pragma once

#include <QString>

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Puts one of the view tool buttons down (`speedbuttonPLANEN`, `speedbutton3D`, `speedbuttonVOLLBILD`,
// `speedbuttonDRUCKEN`, one radio group) and the others up.
void pressViewButton(planner::Planner& p, const QString& button);

// Builds the planning view: the orthogonal camera over a white background, lights, shadows and
// projectors off, the planning panel and catalogue, the grid floor over the black plane, the window and
// door items back among the articles, every article with its plan symbol and (unless hidden by the
// option) its number.
void SKETCHMODUS(planner::Planner& p);

// The planning tool button (F2): deselect, then build the planning view.
void speedbuttonPLANENClick(planner::Planner& p);

// The 3D tool button (F3): builds the 3D view under the cover panel, with the artificial-light button
// down; nothing when the 3D view is already up.
void speedbutton3DClick(planner::Planner& p);

// The planning panel's options: hide the article numbers, hide the wall units (so that the base units
// below them can be seen).
void optionHIDEARTNRClick(planner::Planner& p);
void optionHIDEOBERSCHRAENKEClick(planner::Planner& p);

} // namespace duxo::views
