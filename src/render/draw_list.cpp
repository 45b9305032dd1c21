/*
 * Walks the scene graph depth first in child order, carrying each branch's absolute matrix and its
 * inherited visibility, shadow-volume and projection flags, and sorts nodes into a draw list:
 * loose surfaces, HUD items, mirrors, lights, and surface groups for qualifying non-root nodes.
 * Only the first visible active shadow volume and the first visible projected-textures node are
 * used. That node's emitters become projectors after the walk, so emitters placed anywhere in the
 * scene are found. The free functions build lights and projectors and classify materials for
 * blending.
 */
#include "draw_list.h"
#include "drawn_surfaces.h"

#include "geometry.h"

#include <algorithm>

namespace duxo::render {

namespace {

class Collector {
public:
    explicit Collector(const engine::Scene& scene)
        : m_materials(scene.materials())
    {
    }

    DrawList take() { return std::move(m_list); }

    // Lights shine whether or not they are visible; everything else is drawn only when the
    // node and all its ancestors are visible.
    // What a subtree inherits from the nodes above it.
    struct Inherited {
        bool drawn = true;
        bool inShadowVolume = false;
        bool projected = false;
    };

    void walk(const engine::Node& node, const QMatrix4x4& parentAbsolute, Inherited from)
    {
        // The node's local matrix is applied before the parent's absolute matrix, so a child moves
        // with its ancestors.
        const QMatrix4x4 absolute = parentAbsolute * node.localMatrix();
        // The root is never a group, because a parent is required.
        if (node.parent() && formsGroup(node)) {
            m_list.groups.push_back({&node, absolute, {}});
            // The group's whole subtree goes to walkGroup with an identity relative matrix, so the
            // root member's relative matrix is the identity; the return skips the usual descent.
            walkGroup(m_list.groups.back(), node, absolute, QMatrix4x4(), from);
            return;
        }
        // enter runs even for hidden nodes, so lights inside hidden subtrees are still collected.
        enter(node, absolute, from);
        if (from.drawn)
            add(node, absolute, from);
        for (const auto& child : node.children())
            walk(*child, absolute, from);
    }

    // Inside a group: the shape nodes become its members, whatever their visibility.
    void walkGroup(SurfaceGroup& group, const engine::Node& node, const QMatrix4x4& absolute,
                   const QMatrix4x4& relative, Inherited from)
    {
        enter(node, absolute, from);
        // Shape nodes join the group whether drawn or not, with their visibility kept in drawn;
        // other nodes such as HUD items and mirrors are added only when drawn.
        if (isShapeNode(node))
            group.members.push_back({surface(node, absolute, from), relative, from.drawn});
        else if (from.drawn)
            add(node, absolute, from);
        for (const auto& child : node.children()) {
            const QMatrix4x4 local = child->localMatrix();
            // The same local matrix extends both the room frame and the frame relative to the
            // group root; from is passed by value, so each child starts from its parent's state.
            walkGroup(group, *child, absolute * local, relative * local, from);
        }
    }

    // Emitters may stand anywhere in the scene, so they are placed once the walk is done.
    void addProjectors()
    {
        // No visible projected-textures node was found during the walk.
        if (!m_projecting)
            return;
        for (const engine::TextureEmitter& emitter : m_projecting->emitters()) {
            const engine::Node* node = emitter.node.get();
            // Deleted and hidden emitters are skipped, and so is every emitter once kMaxProjectors
            // (2) projectors are taken.
            if (!node || !node->isVisible() || int(m_list.projectors.size()) >= kMaxProjectors)
                continue;
            Projector p = projector(*node, emitter, m_materials);
            // An emitter whose material has no drawn texture adds no projector and takes no slot.
            if (p.material->texture.isDrawn())
                m_list.projectors.push_back(p);
        }
    }

private:
    // A node whose children are leaves, holding two or more shape nodes with its own.
    static bool formsGroup(const engine::Node& node)
    {
        // Counts the node itself and its shape children: a non-shape node with a box, a mesh and a
        // dummy child counts 2 and forms a group, but any child with children of its own rules out
        // a group.
        int shapes = isShapeNode(node) ? 1 : 0;
        for (const auto& child : node.children()) {
            if (child->childCount() > 0)
                return false;
            shapes += isShapeNode(*child);
        }
        return shapes >= 2;
    }

    // What the node gives its subtree and the frame: its visibility, its light, the shadow volume
    // and the projected-textures group it opens.
    void enter(const engine::Node& node, const QMatrix4x4& absolute, Inherited& from)
    {
        // Once this node or any ancestor is hidden, drawn stays false for the rest of the subtree.
        from.drawn = from.drawn && node.isVisible();
        if (const auto* light = node.as<engine::LightNode>()) {
            // Lights are checked before the early return below, so they shine from hidden subtrees
            // too; beyond kMaxLights they are dropped.
            if (light->isShining() && int(m_list.lights.size()) < kMaxLights)
                m_list.lights.push_back(sceneLight(*light, absolute));
        }
        // A hidden subtree can neither open the shadow volume nor the projected-textures group.
        if (!from.drawn)
            return;
        // Only the first one counts; a later volume neither replaces it nor marks its own subtree,
        // and from is a reference, so the flag reaches this node and everything below it.
        if (const auto* volume = node.as<engine::ShadowVolumeNode>(); volume && volume->isActive() && !m_list.shadowVolume) {
            m_list.shadowVolume = volume;
            from.inShadowVolume = true;
        }
        if (const auto* group = node.as<engine::ProjectedTexturesNode>(); group && !m_projecting) {
            m_projecting = group;
            from.projected = true;
        }
    }

    void add(const engine::Node& node, const QMatrix4x4& absolute, const Inherited& from)
    {
        using K = engine::NodeKind;
        switch (node.kind()) {
        case K::Mesh:
        case K::Box:
        case K::Cylinder:
        case K::Plane:
        case K::Sphere:
        case K::FlatText:
            m_list.surfaces.push_back(surface(node, absolute, from));
            break;
        case K::HudSprite:
        case K::HudText:
            m_list.hud.push_back(&node);
            break;
        case K::Mirror: {
            const auto& mirror = *node.as<engine::MirrorNode>();
            m_list.mirrors.push_back(
                {&mirror, absolute, &node.material().effective(m_materials), mirror.mirrorObject()});
            break;
        }
        // The other kinds only group or place their children.
        case K::Dummy:
        case K::Camera:
        case K::Light:
        case K::ProjectedTextures:
        case K::ShadowVolume:
            break;
        }
    }

    Surface surface(const engine::Node& node, const QMatrix4x4& absolute, const Inherited& from) const
    {
        // Flat texts keep a null material and layer.
        Surface s{&node, absolute, nullptr, nullptr, from.inShadowVolume, from.projected};
        if (node.kind() == engine::NodeKind::FlatText)
            return s;
        s.material = &node.material().effective(m_materials);
        // secondTexture names a library material, which is used as the layer only if it is found
        // and its texture is drawn.
        if (!s.material->secondTexture.isEmpty()) {
            const engine::Material* layer = m_materials.find(s.material->secondTexture);
            if (layer && layer->texture.isDrawn())
                s.layer = layer;
        }
        return s;
    }

    const engine::MaterialLibrary& m_materials;
    DrawList m_list;
    const engine::ProjectedTexturesNode* m_projecting = nullptr;
};

} // namespace

DrawList collectDrawList(const engine::Scene& scene)
{
    Collector collector(scene);
    collector.walk(scene.root(), scene.root().parentAbsoluteMatrix(), {});
    collector.addProjectors();
    return collector.take();
}

SceneLight sceneLight(const engine::LightNode& light, const QMatrix4x4& absolute)
{
    // mapVector ignores the translation; a zero spot direction normalises to null and falls back
    // to -Z.
    QVector3D direction = absolute.mapVector(light.spotDirection()).normalized();
    if (direction.isNull())
        direction = QVector3D(0, 0, -1);
    // The light's position is its frame's origin mapped into the room.
    return {&light, absolute.map(QVector3D()), direction};
}

Projector projector(const engine::Node& emitter, const engine::TextureEmitter& settings,
                    const engine::MaterialLibrary& materials)
{
    // The emitter looks as a camera would from its place.
    const QVector3D at = emitter.absolutePosition();
    QMatrix4x4 view;
    view.lookAt(at, at + emitter.absoluteDirection(), emitter.absoluteUp());
    QMatrix4x4 projection;
    // The near plane only bounds what the picture can fall on; it reaches everything in the room.
    projection.perspective(settings.fieldOfView, std::max(settings.aspect, 0.01f), 1.0f, 100000.0f);
    // Clip space to picture coordinates 0..1.
    static const QMatrix4x4 clipToPicture(0.5f, 0.0f, 0.0f, 0.5f, //
                                          0.0f, 0.5f, 0.0f, 0.5f, //
                                          0.0f, 0.0f, 1.0f, 0.0f, //
                                          0.0f, 0.0f, 0.0f, 1.0f);
    // Applied right to left: room point to the emitter's view, then to clip space, then to picture
    // coordinates.
    return {&emitter.material().effective(materials), clipToPicture * projection * view, at};
}

bool isBlended(const engine::Material& material)
{
    using B = engine::BlendingMode;
    switch (material.blending) {
    case B::Opaque:
        // An opaque material at diffuse alpha 0.5 is blended; at 1.0 it is not.
        return material.front.diffuse.w() < 1.0f;
    case B::AlphaTest:
        return false;
    case B::Transparency:
    case B::Additive:
    case B::Modulate:
        break;
    }
    return true;
}

bool drawsNothing(const engine::Material& material)
{
    // Any positive diffuse alpha, or modulate blending, puts something in the frame.
    if (material.front.diffuse.w() > 0.0f || material.blending == engine::BlendingMode::Modulate)
        return false;
    // At diffuse alpha 0, only a drawn texture in Replace mode still draws.
    return !(material.texture.isDrawn() && material.texture.mode == engine::TextureMode::Replace);
}

void forEachDrawnSurface(const DrawList& list, const std::function<void(const Surface&)>& visit)
{
    // Loose surfaces come first, then each group's members in order, hidden members skipped.
    for (const Surface& surface : list.surfaces)
        visit(surface);
    for (const SurfaceGroup& group : list.groups) {
        for (const SurfaceGroup::Member& member : group.members) {
            if (member.drawn)
                visit(member.surface);
        }
    }
}

} // namespace duxo::render
