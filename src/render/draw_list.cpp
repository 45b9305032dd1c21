#include "draw_list.h"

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
    void walk(const engine::Node& node, const QMatrix4x4& parentAbsolute, bool drawn, bool inShadowVolume)
    {
        const QMatrix4x4 absolute = parentAbsolute * node.localMatrix();
        drawn = drawn && node.isVisible();
        if (const auto* light = node.as<engine::LightNode>()) {
            if (light->isShining() && int(m_list.lights.size()) < kMaxLights)
                m_list.lights.push_back(sceneLight(*light, absolute));
        }
        if (drawn) {
            if (const auto* volume = node.as<engine::ShadowVolumeNode>(); volume && volume->isActive()
                && !m_list.shadowVolume) {
                m_list.shadowVolume = volume;
                inShadowVolume = true;
            }
            add(node, absolute, inShadowVolume);
        }
        for (const auto& child : node.children())
            walk(*child, absolute, drawn, inShadowVolume);
    }

private:
    void add(const engine::Node& node, const QMatrix4x4& absolute, bool inShadowVolume)
    {
        using K = engine::NodeKind;
        switch (node.kind()) {
        case K::Mesh:
        case K::Box:
        case K::Cylinder:
        case K::Plane:
        case K::Sphere:
        case K::FlatText:
            m_list.surfaces.push_back(surface(node, absolute, inShadowVolume));
            break;
        case K::HudSprite:
        case K::HudText:
            m_list.hud.push_back(&node);
            break;
        // Mirrors are drawn by the reflection pass, which is not there yet; the other kinds only
        // group or place their children.
        case K::Mirror:
        case K::Dummy:
        case K::Camera:
        case K::Light:
        case K::ProjectedTextures:
        case K::ShadowVolume:
            break;
        }
    }

    Surface surface(const engine::Node& node, const QMatrix4x4& absolute, bool inShadowVolume) const
    {
        Surface s{&node, absolute, nullptr, nullptr, inShadowVolume};
        if (node.kind() == engine::NodeKind::FlatText)
            return s;
        s.material = &node.material().effective(m_materials);
        if (!s.material->secondTexture.isEmpty()) {
            const engine::Material* layer = m_materials.find(s.material->secondTexture);
            if (layer && layer->texture.isDrawn())
                s.layer = layer;
        }
        return s;
    }

    const engine::MaterialLibrary& m_materials;
    DrawList m_list;
};

} // namespace

DrawList collectDrawList(const engine::Scene& scene)
{
    Collector collector(scene);
    collector.walk(scene.root(), scene.root().parentAbsoluteMatrix(), true, false);
    return collector.take();
}

SceneLight sceneLight(const engine::LightNode& light, const QMatrix4x4& absolute)
{
    QVector3D direction = absolute.mapVector(light.spotDirection()).normalized();
    if (direction.isNull())
        direction = QVector3D(0, 0, -1);
    return {&light, absolute.map(QVector3D()), direction};
}

bool isBlended(const engine::Material& material)
{
    using B = engine::BlendingMode;
    switch (material.blending) {
    case B::Opaque:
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
    if (material.front.diffuse.w() > 0.0f || material.blending == engine::BlendingMode::Modulate)
        return false;
    return !(material.texture.isDrawn() && material.texture.mode == engine::TextureMode::Replace);
}

} // namespace duxo::render
