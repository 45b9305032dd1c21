#pragma once

#include "engine/nodes.h"
#include "engine/scene.h"

#include <QMatrix4x4>
#include <QVector3D>

#include <vector>

namespace duxo::render {

// The lights a frame is lit by at most, as the fixed-function pipeline had them.
inline constexpr int kMaxLights = 8;
// The projected pictures a surface receives at most.
inline constexpr int kMaxProjectors = 2;

// A node drawn as a surface in the scene: a mesh node, box, cylinder, plane, sphere or flat
// text that is visible with all its ancestors.
struct Surface {
    const engine::Node* node = nullptr;
    QMatrix4x4 absolute;
    // The node's effective material (unused for flat texts, which draw in their style) and the
    // library material layered over it as its reflection, if it names one with a drawn texture.
    const engine::Material* material = nullptr;
    const engine::Material* layer = nullptr;
    // Inside the subtree of the active shadow volume.
    bool inShadowVolume = false;
    // Inside the subtree of the projected-textures node whose emitters the frame projects.
    bool projected = false;
};

// The shape nodes of a node whose children have no children of their own (an article with its
// parts), drawn from buffers merged in the node's frame. Its members are all its shape nodes and
// its own, hidden ones too, so that showing and hiding them leaves the buffers as they are. Flat
// texts are drawn on their own (surfaces).
struct SurfaceGroup {
    struct Member {
        Surface surface;
        QMatrix4x4 relative; // from the member's frame to the root's
        bool drawn = false;  // visible with all its ancestors
    };
    const engine::Node* root = nullptr;
    QMatrix4x4 absolute; // of the root
    std::vector<Member> members; // in child order, the root first
};

// A visible emitter of a projected-textures node: its picture, as seen through a perspective from
// the emitter along its direction, added onto the surfaces that face it.
struct Projector {
    const engine::Material* material = nullptr; // the emitter's own, with its picture
    QMatrix4x4 textureMatrix;                   // room point to picture coordinates 0..1 (and w)
    QVector3D position;
};

// A visible mirror: its rectangle in the root frame with its material, and the subtree it reflects
// (none: the mirror shows its surface only).
struct MirrorSurface {
    const engine::MirrorNode* node = nullptr;
    QMatrix4x4 absolute;
    const engine::Material* material = nullptr;
    const engine::Node* reflected = nullptr;
};

// A shining light in the root frame.
struct SceneLight {
    const engine::LightNode* node = nullptr;
    QVector3D position;
    QVector3D direction; // unit vector the spot or parallel light shines along
};

// What one frame draws, gathered from the scene graph in child order.
struct DrawList {
    std::vector<Surface> surfaces; // drawn, outside the groups
    std::vector<SurfaceGroup> groups; // with two or more shape nodes
    std::vector<SceneLight> lights; // the first kMaxLights shining lights, visible or not
    std::vector<const engine::Node*> hud; // visible HUD sprites and texts
    std::vector<MirrorSurface> mirrors;
    // The first visible active shadow volume, if any.
    const engine::ShadowVolumeNode* shadowVolume = nullptr;
    // The visible emitters with a picture of the first visible projected-textures node.
    std::vector<Projector> projectors;
};

DrawList collectDrawList(const engine::Scene& scene);

SceneLight sceneLight(const engine::LightNode& light, const QMatrix4x4& absolute);

// The projector of an emitter node, looking from its place along its direction.
Projector projector(const engine::Node& emitter, const engine::TextureEmitter& settings,
                    const engine::MaterialLibrary& materials);

// Whether a material is blended with the frame. An opaque material whose diffuse alpha is below
// 1 is drawn transparent, so that the plan symbol of an article shows the floor through it and
// vanishes at alpha 0; alpha-tested materials are never blended.
bool isBlended(const engine::Material& material);
// Blended so that nothing of it reaches the frame: transparent or additive at diffuse alpha 0
// (unless a replacing texture brings its own alpha).
bool drawsNothing(const engine::Material& material);

} // namespace duxo::render
