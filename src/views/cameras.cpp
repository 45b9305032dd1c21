/*
 * Saves and restores the 3D camera views held in the planner's three camera slots and switches to
 * one on a number key. A slot holds the camera's y and z and the pivot box's position and turn
 * angle. storeCameraSlot writes the current slot from the live nodes, recallCameraSlot writes them
 * back, and cameraKey runs PLANUNGSMODUS3D, the recall and the mirror update before it makes the
 * slot current.
 */
#include "cameras.h"

#include "mirrors.h"
#include "photo_mode.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/camera_reset.h"

namespace duxo::views {

namespace {

planner::CameraSlot* slotAt(planner::Planner& p, int slot)
{
    // Slots are numbered from 1; zero, negative or too large numbers give null, and every caller
    // then does nothing.
    if (slot < 1 || slot > int(p.camSlots.size()))
        return nullptr;
    return &p.camSlots[std::size_t(slot - 1)];
}

} // namespace

void storeCameraSlot(planner::Planner& p)
{
    planner::CameraSlot* stored = slotAt(p, p.aktCAM);
    if (!stored)
        return;
    const QVector3D camera = p.nodes.cam3D->position();
    const QVector3D pivot = p.nodes.cubeRAUMFIX->position();
    *stored = {camera.y(), camera.z(), pivot.x(), pivot.y(), pivot.z(), p.nodes.cubeRAUMFIX->turnAngle()};
}

void recallCameraSlot(planner::Planner& p, int slot)
{
    const planner::CameraSlot* stored = slotAt(p, slot);
    if (!stored)
        return;
    engine::CameraNode& camera = *p.nodes.cam3D;
    // The camera keeps its x; only y and z come from the slot.
    camera.setPosition({camera.position().x(), stored->camY, stored->camZ});
    engine::BoxNode& pivot = *p.nodes.cubeRAUMFIX;
    pivot.setPosition({stored->pivotX, stored->pivotY, stored->pivotZ});
    pivot.setTurnAngle(stored->pivotTurn);
}

void cameraKey(planner::Planner& p, int slot)
{
    if (scene::planningViewActive(p) || !slotAt(p, slot))
        return;
    // The mode switch runs before the recall and the mirrors turn after the camera has moved;
    // aktCAM changes last, once the view is in place.
    PLANUNGSMODUS3D(p);
    recallCameraSlot(p, slot);
    FENSTERANDFRONTMIRROR(p);
    p.aktCAM = slot;
}

} // namespace duxo::views
