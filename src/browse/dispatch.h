#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::browse {

// A click on a selector cell: the current record of queryALIST becomes the chosen one. Planning view:
// remembered as `artnrPLANEN` for dragging into the plan. 3D view: applied at once (front colours with
// the front pass, article and room colours with their textures, handles with the handle pass). The plan
// is marked modified in every mode and the cells repaint.
void selectorClick(planner::Planner& p);

// Whether the current record of queryALIST is an article the plan can hold. Front colours, handles and
// the article and room colours that a click applies in the 3D view are chosen, never placed.
bool isPlaceable(const planner::Planner& p);

} // namespace duxo::browse
