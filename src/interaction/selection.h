#pragma once

#include <QString>
#include <QVector3D>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The view the viewer shows, by its camera.
bool planningCamera(const planner::Planner& p);
bool camera3D(const planner::Planner& p);
// The planning tool button is down.
bool planningButtonDown(const planner::Planner& p);

// The room point un-projected from viewer pixel (x, y) at the near plane of the current camera; in the
// planning view its X and Z are the floor point under the pointer.
QVector3D roomPointAt(const planner::Planner& p, int x, int y);
// To the nearest integer, halves to the even neighbour.
int roundHalfEven(double value);

// Article-space position (a, b, c) of an article node, plan Y = -b.
inline float planY(const QVector3D& position)
{
    return -position.y();
}

// The seven commands of the planning panel on the current article: rotate, step moves, delete.
void enablePlanningButtons(planner::Planner& p);
// Every placed article white, the current one aquamarine; the selector shows the change.
void markCurrentOnly(planner::Planner& p);
void repaintSelector(planner::Planner& p);

// The properties panel's placement and size fields from an article, as a selection fills them.
void fillPanelPlacement(planner::Planner& p, const engine::Node& article);
void fillPanel(planner::Planner& p, const engine::Node& article);
// A number field of the panel read as its spin edit reads it, in the chosen language; 0 for a text
// that is no number.
float panelValue(const planner::Planner& p, const QString& edit);

// The check of collision set 3 after a placement changed. It leaves every pair alone (see
// scene::checkCollisionSet3).
void checkCollisionManager3(planner::Planner& p);

} // namespace duxo::interaction
