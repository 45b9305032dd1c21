#pragma once

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// An article standing 147 cm or more above the floor (its third position component in article space)
// counts as a wall unit.
bool isWallUnit(const engine::Node& article);

// Shows or hides the wall units among the placed articles; lower articles are not touched.
void showWallUnits(planner::Planner& p, bool shown);

// Shows or hides the article-number label "neuARTIKELTEXT" of the placed articles and of the members of
// the group selection.
void showArticleLabels(planner::Planner& p, bool shown);

// The 3D look of the placed articles: the plan symbol drawn invisible (diffuse alpha 0), the label
// hidden, every part shown except the handle slots of the side the hinge does not use: tag 1 hides
// the right-hand slots ("URECHTS", "ORECHTS"), tag 2 the left-hand ones ("ULINKS", "OLINKS"). The
// planning look is scene::HIDEARTIKELCHILDREN.
void show3DLook(planner::Planner& p);

} // namespace duxo::views
