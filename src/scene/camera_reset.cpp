/*
 * Keeps the planning camera and the 3D camera fitted to the current room and the viewer's size.
 * CAMAUFEINBOXEN uses the viewer size that viewerResized stores in the Planner, so no fit happens
 * until viewerResized has supplied a positive size. Kameraszurcksetzen1Click resets both cameras
 * and ends with the same fit.
 */
#include "camera_reset.h"

#include "engine/nodes.h"
#include "planner/state.h"

#include <algorithm>

namespace duxo::scene {

bool planningViewActive(const planner::Planner& p)
{
    return p.controls.isDown(QStringLiteral("speedbuttonPLANEN"));
}

void CAMAUFEINBOXEN(planner::Planner& p)
{
    engine::CameraNode* camera = p.nodes.camAUF;
    const int w = p.viewerWidth;
    const int h = p.viewerHeight;
    if (!camera || !planningViewActive(p) || w <= 0 || h <= 0)
        return;
    // Shorter over longer side, so at most 1. Example: viewer 1000 × 500 and room 400 × 300 give
    // ratio 0.5 and scene scale 0.5 × 550 / 400 = 0.6875.
    const float ratio = std::min(float(w) / float(h), float(h) / float(w));
    const float longer = std::max(p.aktRAUMBREITE, p.aktRAUMTIEFE);
    camera->setSceneScale(ratio * 550.0f / longer);
    const QVector3D at = camera->position();
    // Centres the camera over the room in x and z and keeps its y.
    camera->setPosition({p.aktRAUMBREITE / 2.0f, at.y(), p.aktRAUMTIEFE / 2.0f});
}

void viewerResized(planner::Planner& p, int width, int height)
{
    p.viewerWidth = width;
    p.viewerHeight = height;
    CAMAUFEINBOXEN(p);
    if (p.nodes.cam3D)
        p.nodes.cam3D->setFocalLength(float(height) / 563.0f * 80.0f);
}

void Kameraszurcksetzen1Click(planner::Planner& p)
{
    planner::FixedNodes& n = p.nodes;
    if (!n.camAUF || !n.cubeRAUMFIX || !n.cam3D)
        return;
    planner::run(p.routines.SCHATTENAUS);

    const float width = p.aktRAUMBREITE;
    const float depth = p.aktRAUMTIEFE;
    n.camAUF->setPosition({width / 2.0f, n.camAUF->position().y(), depth / 2.0f});
    // Example: a 500 cm room gives 0.93; in the planning view the closing CAMAUFEINBOXEN replaces
    // this scale.
    n.camAUF->setSceneScale(500.0f / std::max(width, depth) - 0.07f);

    n.cubeRAUMFIX->resetRotations();
    n.cubeRAUMFIX->setTurnAngle(50.0f);
    n.cubeRAUMFIX->setPosition({width / 2.0f, 155.0f, depth / 2.0f});
    n.cam3D->setPosition({0.0f, 0.0f, 250.0f});
    n.cam3D->setSceneScale(1.0f);

    if (!planningViewActive(p)) {
        planner::run(p.routines.FENSTERANDFRONTMIRROR);
        planner::run(p.routines.PHOTOMODUS);
        planner::run(p.routines.startTimerSHADOWS);
    }
    CAMAUFEINBOXEN(p);
}

} // namespace duxo::scene
