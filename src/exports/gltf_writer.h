#pragma once

#include "planner/texts.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace duxo::engine {
class MaterialLibrary;
class Node;
} // namespace duxo::engine

namespace duxo::planner {
class Planner;
}

namespace duxo::exports {

// What went into a 3D model.
struct ModelCounts {
    int nodes = 0;     // article nodes, part and room surfaces, and the root
    int meshes = 0;    // one per surface
    int triangles = 0;
    int textures = 0;  // distinct pictures
};

// The parts of the scene a 3D model holds: the visible surfaces under the articles and the window and
// door items, and the floor, walls and ceiling of the room, as the viewer draws them now. Texts,
// markers, mirrors and screen overlays are left out.
struct SceneModel {
    QByteArray glb;
    ModelCounts counts;
};

// The scene as a binary glTF 2.0 file body: metres, Y up; a root node "DUXO" scales centimetres to
// metres, each article is a node named as its scene node with one child per visible part, and the room
// surfaces hang from the root. Materials carry the lit colour (diffuse) and the texture as JPEG, with
// the texture repeat baked into the coordinates; inward room boxes are one-sided so that a viewer
// looks into the room from outside.
SceneModel sceneModel(const planner::Planner& p);

// The kitchen as it stands in the 3D view, written to `file` as binary glTF: builds the 3D view for
// the export when the planning view is up, and goes back to it after. Nothing when it worked, else
// what went wrong in both languages.
std::optional<planner::TextPair> writeSceneModel(planner::Planner& p, const QString& file);

} // namespace duxo::exports
