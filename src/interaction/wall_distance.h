#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The wall-distance strips over the planning view while an article is dragged: `panelABSTANDOBEN`
// along the top edge (free distance to the left wall, extent along room X, free distance to the right
// wall in `statictextLINKS`, `statictextMITTE`, `statictextRECHTS`) and `panelABSTANDLINKS` at the left
// edge (front wall, extent along room Z, back wall in `panelOBEN`, `panelMITTE`, `panelUNTEN`), sized in
// pixels like the distances they show and written as controls: place, size and text. Only the four
// right angles are measured; at any other roll the strips keep their last values. A negative distance
// shows its number on a segment of size 0. Does nothing without a current article.
void ZEIGEWANDABSTAND(planner::Planner& p);

} // namespace duxo::interaction
