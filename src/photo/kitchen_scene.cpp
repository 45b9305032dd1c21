/*
 * Converts the planner's current 3D scene into a PhotoScene for the tracer. kitchenScene switches
 * to the photo view if needed and sets the pane pictures and ceiling for the chosen lighting. It
 * feeds every drawn room or article surface through a Builder, adds lamps or a sun, and copies the
 * 3D camera. Afterwards it restores the pictures, ceiling and view. Builder owns the scene under
 * construction and remembers which nodes are window panes. It caches converted materials by
 * material and pane flag, and textures by image cache key, so shared ones are added once. take
 * moves the scene out, so it comes last.
 */
#include "kitchen_scene.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "render/drawn_surfaces.h"
#include "render/geometry.h"
#include "scene/scene_parts.h"
#include "views/photo_mode.h"
#include "views/presets.h"
#include "views/self_lit.h"
#include "views/view_modes.h"

#include <map>
#include <set>

namespace duxo::photo {

namespace {

Vec3 vec(const QVector3D& v)
{
    return {v.x(), v.y(), v.z()};
}

// How bright the outside and the lamps are, in the tracer's units (the exposure follows the picture).
constexpr float kSkyThroughPane = 1.5f;
constexpr float kCloudySky = 3.0f;
constexpr float kNightPane = 0.05f;
constexpr float kSunIrradiance = 9.0f;
constexpr float kSunElevation = 35.0f; // degrees
constexpr float kCeilingLamp = 12.0f;
constexpr float kRoomLamp = 30.0f;

// The glossy layers of the 3D view and the surfaces they stand for.
struct Gloss {
    SurfaceKind kind;
    float roughness;
};
// Looked up by a material's second texture name; the table is built once on first call.
const std::map<QString, Gloss>& glosses()
{
    static const std::map<QString, Gloss> table{
        {QStringLiteral("matFRONTREF"), {SurfaceKind::Coated, 0.08f}},
        {QStringLiteral("matFRONTREFDUNKEL"), {SurfaceKind::Coated, 0.18f}},
        {QStringLiteral("matCHROMREF"), {SurfaceKind::Metal, 0.04f}},
        {QStringLiteral("matEDELSTAHLREF"), {SurfaceKind::Metal, 0.15f}},
        {QStringLiteral("matEDELSTAHLREFWEICH"), {SurfaceKind::Metal, 0.35f}},
        {QStringLiteral("matSCHWARZCHROMREF"), {SurfaceKind::Metal, 0.06f}},
    };
    return table;
}

bool isGlass(const QString& name)
{
    // Glass is recognised by the node's library material name.
    return name == u"matGLAS" || name == u"matGLASHIGH" || name.startsWith(u"matFRONTGLAS");
}

class Builder {
public:
    Builder(planner::Planner& p, Lighting lighting) : m_p(p), m_lighting(lighting)
    {
        // Only windows that have a pane contribute. The set decides both which surfaces become sky
        // portals and where the sun falls back to.
        for (engine::Node* window : views::selfLitWindows(p)) {
            if (engine::Node* pane = views::windowPane(*window))
                m_panes.insert(pane);
        }
    }

    void addSurface(const render::Surface& surface)
    {
        const engine::Node& node = *surface.node;
        // Flat text and anything that is not a shape node are not traced.
        if (node.kind() == engine::NodeKind::FlatText || !render::isShapeNode(node))
            return;
        const engine::Material& material = *surface.material;
        // Skips materials that draw nothing, and blended ones under 30% opacity unless additive.
        // Additive ones that are lit become glass in convert.
        if (render::drawsNothing(material) || (render::isBlended(material) && material.front.diffuse.w() < 0.3f
                                                && material.blending != engine::BlendingMode::Additive))
            return;
        const int index = materialFor(node, material);
        // A negative material index leaves the surface out.
        if (index < 0)
            return;
        QMatrix4x4 model = surface.absolute;
        // The unit shape's vertices need the node's shape scale on top of its absolute transform.
        model.scale(render::shapeScale(node));
        render::Vertices vertices;
        render::appendTransformed(render::unitShapeVertices(node), model, vertices);
        // Vertices are taken three at a time as triangles; one or two left over at the end are
        // dropped.
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const render::Vertex& a = vertices[i];
            const render::Vertex& b = vertices[i + 1];
            const render::Vertex& c = vertices[i + 2];
            m_scene.addTriangle(index, {vec(a.position), vec(b.position), vec(c.position)},
                                {vec(a.normal), vec(b.normal), vec(c.normal)},
                                {{{a.texCoord.x(), a.texCoord.y()}, {b.texCoord.x(), b.texCoord.y()}, {c.texCoord.x(), c.texCoord.y()}}});
        }
    }

    void addLamps()
    {
        const planner::FixedNodes& n = m_p.nodes;
        const float w = m_p.aktRAUMBREITE, d = m_p.aktRAUMTIEFE, h = m_p.aktRAUMHOEHE;
        // The preset's projected light spot from the ceiling becomes a ceiling panel there, and the
        // room light a globe hanging below the ceiling where it shines.
        SurfaceMaterial panel;
        panel.kind = SurfaceKind::Emitter;
        panel.emission = Vec3(1.0f, 0.92f, 0.8f) * kCeilingLamp;
        const int panelMaterial = m_scene.addMaterial(panel);
        const QVector3D spot = n.emitterSPOT->absolutePosition();
        // The panel centre stays 40 cm inside the walls. The max keeps the upper bound at or above
        // the lower one in rooms under 80 cm, as std::clamp requires.
        const float cx = std::clamp(spot.x(), 40.0f, std::max(40.0f, w - 40.0f));
        const float cz = std::clamp(spot.z(), 40.0f, std::max(40.0f, d - 40.0f));
        // 0.5 cm under the ceiling, with half-size 30: a 60 cm square.
        const float y = h - 0.5f, s = 30.0f;
        // Wound to face down, into the room.
        m_scene.addQuad(panelMaterial, {cx - s, y, cz - s}, {cx + s, y, cz - s}, {cx + s, y, cz + s}, {cx - s, y, cz + s});

        SurfaceMaterial globe = panel;
        globe.emission = Vec3(1.0f, 0.85f, 0.65f) * kRoomLamp;
        const QVector3D room = n.lightSPOTRAUM->absolutePosition();
        // The globe stays 20 cm from the walls, with its centre at least 45 cm under the ceiling;
        // its radius is 9.
        const Vec3 centre{std::clamp(room.x(), 20.0f, std::max(20.0f, w - 20.0f)), std::min(room.y(), h - 45.0f),
                          std::clamp(room.z(), 20.0f, std::max(20.0f, d - 20.0f))};
        m_scene.addSphere(m_scene.addMaterial(globe), centre, 9.0f);
    }

    void addSun()
    {
        const planner::FixedNodes& n = m_p.nodes;
        const QVector3D marker = n.sphereSONNE->absolutePosition();
        // The horizontal direction from the room's centre to the sun marker.
        QVector3D across(marker.x() - m_p.aktRAUMBREITE / 2.0f, 0.0f, marker.z() - m_p.aktRAUMTIEFE / 2.0f);
        // A sun straight over the room would not reach in through a wall's window: with the marker at
        // the room's centre it stands outside the first window.
        if (across.length() < 1.0f && !m_panes.empty()) {
            // The set's first element, ordered by node address.
            const QVector3D pane = (*m_panes.begin())->absolutePosition();
            across = QVector3D(pane.x() - m_p.aktRAUMBREITE / 2.0f, 0.0f, pane.z() - m_p.aktRAUMTIEFE / 2.0f);
        }
        // Both within 1 cm of the centre: the sun stands towards -Z.
        if (across.length() < 1.0f)
            across = {0.0f, 0.0f, -1.0f};
        across.normalize();
        const float e = kSunElevation * kPi / 180.0f;
        m_scene.sun.enabled = true;
        // Raised 35° above the horizontal: about 0.82 across and 0.57 up.
        m_scene.sun.towards = normalize(vec(across * std::cos(e) + QVector3D(0, std::sin(e), 0)));
        m_scene.sun.irradiance = Vec3(1.0f, 0.93f, 0.82f) * kSunIrradiance;
    }

    void setCamera()
    {
        const engine::CameraNode& camera = *m_p.nodes.cam3D;
        // Without a viewer size, 1280 × 800 sets the aspect for the projection.
        const int vw = m_p.viewerWidth > 0 ? m_p.viewerWidth : 1280;
        const int vh = m_p.viewerHeight > 0 ? m_p.viewerHeight : 800;
        const QMatrix4x4 projection = camera.projectionMatrix(vw, vh);
        m_scene.camera.position = vec(camera.absolutePosition());
        m_scene.camera.direction = vec(camera.viewDirection());
        m_scene.camera.up = vec(camera.absoluteUp());
        // The projection's (1, 1) entry is cot(fovY / 2), so a value of 1 gives 90°.
        m_scene.camera.fovY = 2.0f * std::atan(1.0f / projection(1, 1)) * 180.0f / kPi;
    }

    PhotoScene take() { return std::move(m_scene); }

private:
    int textureFor(const QImage& image)
    {
        const auto known = m_textures.find(image.cacheKey());
        if (known != m_textures.end())
            return known->second;
        // Stores the new texture's index under the image's cache key, so the next surface with the
        // same image reuses it.
        return m_textures[image.cacheKey()] = m_scene.addTexture(Texture::fromImage(image, 512));
    }

    int materialFor(const engine::Node& node, const engine::Material& material)
    {
        // The pane flag is part of the key: the same material converts differently on a pane and
        // elsewhere.
        const bool pane = m_panes.count(&node) > 0;
        const auto key = std::pair{&material, pane};
        const auto known = m_materials.find(key);
        if (known != m_materials.end())
            return known->second;
        return m_materials[key] = m_scene.addMaterial(convert(node, material, pane));
    }

    SurfaceMaterial convert(const engine::Node& node, const engine::Material& material, bool pane)
    {
        SurfaceMaterial m;
        // The library name comes from the node's material, while the other properties come from
        // the material passed in.
        const QString& name = node.material().libMaterialName;
        const engine::Texture& t = material.texture;
        // Only drawn UV-mapped textures are carried over; any other texture leaves the material
        // untextured.
        const bool textured = t.isDrawn() && t.mapping == engine::TextureMapping::UV;
        if (textured) {
            m.texture = textureFor(t.image);
            // Every mode other than Modulate is marked as a decal.
            m.decal = t.mode != engine::TextureMode::Modulate;
            m.texScale[0] = t.scale.x();
            m.texScale[1] = t.scale.y();
            m.texOffset[0] = t.offset.x();
            m.texOffset[1] = t.offset.y();
        }
        const QVector4D& diffuse = material.front.diffuse;
        m.colour = Vec3(diffuse.x(), diffuse.y(), diffuse.z());
        // Nothing real sends back all the light it gets.
        if (maxComponent(m.colour) > 0.9f)
            m.colour *= 0.9f / maxComponent(m.colour);

        // A pane becomes a two-sided, white, portal emitter whose brightness follows the lighting.
        // It returns before the glass and gloss rules.
        if (pane) {
            m.kind = SurfaceKind::Emitter;
            m.portal = true;
            m.twoSided = true;
            m.decal = true;
            m.colour = Vec3(1.0f);
            const float sky = m_lighting == Lighting::Daylight ? kSkyThroughPane
                              : m_lighting == Lighting::Cloudy ? kCloudySky
                                                               : kNightPane;
            // A sky a little cooler than the sun.
            m.emission = Vec3(0.9f, 0.97f, 1.08f) * sky;
            return m;
        }
        // Glass drops its texture and gets a fixed faint tint.
        if (isGlass(name) || (material.blending == engine::BlendingMode::Additive && !material.unlit)) {
            m.kind = SurfaceKind::Glass;
            m.texture = -1;
            m.colour = Vec3(0.96f, 0.98f, 0.97f);
            return m;
        }
        if (name == u"matSCHWARZ") {
            // The glass-ceramic hob: black under a glossy glaze.
            m.kind = SurfaceKind::Coated;
            m.texture = -1;
            m.colour = Vec3(0.02f);
            m.roughness = 0.06f;
            return m;
        }
        if (name == u"matBODEN") {
            // The floor's gloss as the 3D view blurs its reflection: "1" light, "2" soft.
            const QChar gloss = m_p.settings.aktBODEN.size() >= 7 ? m_p.settings.aktBODEN.at(6) : QChar();
            if (gloss == u'1' || gloss == u'2') {
                m.kind = SurfaceKind::Coated;
                m.roughness = gloss == u'1' ? 0.12f : 0.3f;
            }
            return m;
        }
        if (!material.secondTexture.isEmpty()) {
            const auto gloss = glosses().find(material.secondTexture);
            if (gloss != glosses().end()) {
                m.kind = gloss->second.kind;
                m.roughness = gloss->second.roughness;
                // Metals drop their texture, and each colour channel is kept at 0.05 or more so
                // they still reflect.
                if (m.kind == SurfaceKind::Metal) {
                    m.texture = -1;
                    m.colour = Vec3(std::max(m.colour.x, 0.05f), std::max(m.colour.y, 0.05f), std::max(m.colour.z, 0.05f));
                }
            }
        }
        return m;
    }

    planner::Planner& m_p;
    Lighting m_lighting;
    PhotoScene m_scene;
    // Panes of self-lit windows, filled in the constructor.
    std::set<const engine::Node*> m_panes;
    // Image cache key to texture index in m_scene.
    std::map<qint64, int> m_textures;
    // Material and pane flag to material index in m_scene.
    std::map<std::pair<const engine::Material*, bool>, int> m_materials;
};

} // namespace

std::optional<Lighting> lightingNamed(const QString& name)
{
    // Exact, case-sensitive names.
    if (name == u"daylight")
        return Lighting::Daylight;
    if (name == u"cloudy")
        return Lighting::Cloudy;
    if (name == u"artificial")
        return Lighting::Artificial;
    return std::nullopt;
}

Lighting presetLighting(const planner::Planner& p)
{
    if (p.controls.isDown(views::kSunny))
        return Lighting::Daylight;
    if (p.controls.isDown(views::kCloudy))
        return Lighting::Cloudy;
    return Lighting::Artificial;
}

KitchenScene kitchenScene(planner::Planner& p, Lighting lighting)
{
    // Not looking through the 3D camera means the planning view is up: the photo mode is entered
    // here and SKETCHMODUS goes back at the end.
    const bool fromPlanning = p.currentCamera != p.nodes.cam3D;
    if (fromPlanning)
        views::PHOTOMODUS(p);
    KitchenScene result;
    // The panes and the ceiling show day or night as the light asks; the 3D view gets its own back.
    const bool viewAtNight = !(p.controls.isDown(views::kSunny) || p.controls.isDown(views::kCloudy));
    const std::vector<engine::Node*> windows = views::selfLitWindows(p);
    const bool panes = std::any_of(windows.begin(), windows.end(), [](engine::Node* w) { return views::windowPane(*w); });
    // Daylight or cloudy without any window pane falls back to artificial light and returns a
    // note.
    if (lighting != Lighting::Artificial && !panes) {
        result.note = planner::texts::noDaylightWithoutWindow;
        lighting = Lighting::Artificial;
    }
    Builder builder(p, lighting);
    const bool night = lighting == Lighting::Artificial;
    // Day or night pictures for the trace; they are restored to the view's choice below.
    views::loadPanePictures(p, night);
    views::loadCeiling(p, night);

    const auto add = [&](const render::Surface& surface) {
        // Only room surfaces and parts of articles are traced.
        if (scene::isRoomSurface(p, *surface.node) || scene::articleOf(p, *surface.node))
            builder.addSurface(surface);
    };
    render::forEachDrawnSurface(render::collectDrawList(p.scene), add);
    // Lamps only at night and the sun only for daylight; a cloudy scene is lit by the sky through
    // the panes alone.
    if (night)
        builder.addLamps();
    else if (lighting == Lighting::Daylight)
        builder.addSun();
    builder.setCamera();
    result.scene = builder.take();

    // Restores the view's own pane pictures and ceiling.
    views::loadPanePictures(p, viewAtNight);
    views::loadCeiling(p, viewAtNight);
    if (fromPlanning)
        views::SKETCHMODUS(p);
    return result;
}

} // namespace duxo::photo
