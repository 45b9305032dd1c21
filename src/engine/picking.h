#pragma once

#include "camera.h"
#include "node.h"

#include <QRectF>

#include <vector>

namespace duxo::engine {

struct PickedNode {
    Node* node = nullptr;
    NodeKind kind = NodeKind::Dummy;
};

// Picking works on the geometry as it is drawn, seen through camera in a viewport of
// width × height pixels with the origin at the top-left. Candidates are the pickable nodes of
// root's subtree that are visible together with all their ancestors: meshes (their visible
// objects), boxes (their drawn faces), cylinders, spheres, planes and mirrors. Texts and HUD
// nodes are never picked.

// The node drawn nearest to the camera at pixel (x, y), or nullptr.
Node* pick(Node& root, const CameraNode& camera, int width, int height, double x, double y);

// The nodes with drawn geometry overlapping the rectangle (pixels, its corners in any order),
// hidden behind others or not, nearest first, at most maxCount.
std::vector<PickedNode> pickRect(Node& root, const CameraNode& camera, int width, int height, const QRectF& rect,
                                 int maxCount = 64);

} // namespace duxo::engine
