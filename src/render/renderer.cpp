#include "renderer.h"

#include "batch_cache.h"
#include "draw_list.h"
#include "geometry.h"
#include "mesh_cache.h"
#include "shadow_map.h"
#include "surface_program.h"
#include "text_images.h"
#include "texture_cache.h"

#include "engine/nodes.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cmath>
#include <optional>

namespace duxo::render {

namespace {

// Mesa's software rasterisers filter anisotropically at several times the cost of a whole frame
// once they multisample, and take seconds over a surface whose texture is much distorted.
bool runsOnSoftwareRasteriser(QOpenGLFunctions_3_3_Core& gl)
{
    const QByteArray name(reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER)));
    return name.contains("llvmpipe") || name.contains("softpipe");
}

// The reflection about the plane through `point` with the unit normal.
QMatrix4x4 reflectionAbout(const QVector3D& point, const QVector3D& normal)
{
    const float x = normal.x(), y = normal.y(), z = normal.z();
    const float d = 2.0f * QVector3D::dotProduct(normal, point);
    return QMatrix4x4(1 - 2 * x * x, -2 * x * y, -2 * x * z, d * x, //
                      -2 * y * x, 1 - 2 * y * y, -2 * y * z, d * y, //
                      -2 * z * x, -2 * z * y, 1 - 2 * z * z, d * z, //
                      0, 0, 0, 1);
}

// Places the 1 × 1 quad over a picture of the given size whose lower left corner is at corner.
QMatrix4x4 quadOver(const QPointF& corner, const QSizeF& size)
{
    QMatrix4x4 m;
    m.translate(float(corner.x() + size.width() / 2), float(corner.y() + size.height() / 2));
    m.scale(float(size.width()), float(size.height()), 1.0f);
    return m;
}

} // namespace

struct Renderer::Prepared {
    // The surface's node; for members of a group drawn together, the group's root.
    const engine::Node* node = nullptr;
    const GpuMesh* mesh = nullptr;
    GLint first = 0;
    GLsizei count = 0;
    engine::Extents bounds; // of the vertices drawn, in the model's frame
    QMatrix4x4 model;
    const engine::Material* material = nullptr;
    const engine::Material* layer = nullptr;
    bool blended = false;
    bool receivesShadow = false;
    bool castsShadow = false;
    bool projected = false;
    bool inView = true;    // not wholly outside the camera's view
    float distance = 0.0f; // in front of the eye, for sorting
    // Members of a group: the ranges firstRange .. firstRange + rangeCount - 1 of its batch.
    const SurfaceGroup* group = nullptr;
    const Batch* batch = nullptr;
    int firstRange = 0;
    int rangeCount = 0;
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::initialize()
{
    if (m_initialized)
        return true;
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        m_error = QStringLiteral("Renderer::initialize: no OpenGL context is current");
        return false;
    }
    if (!m_gl.initializeOpenGLFunctions()) {
        const QSurfaceFormat format = context->format();
        m_error = QStringLiteral("Renderer::initialize: OpenGL 3.3 core is needed, the context offers %1.%2")
                      .arg(format.majorVersion())
                      .arg(format.minorVersion());
        return false;
    }
    // The most common program (a lit surface in a furniture colour), built now so that a platform
    // refusing the shader shows at once.
    engine::Texture colour;
    colour.mode = engine::TextureMode::Modulate;
    if (!program(withLightCount(withTexture(LitFeature | BaseTextureFeature, colour, kBaseTextureShift), 2))) {
        m_error.prepend(QStringLiteral("Renderer::initialize: "));
        return false;
    }
    m_meshes = std::make_unique<MeshCache>(m_gl);
    m_batches = std::make_unique<BatchCache>(m_gl);
    m_software = runsOnSoftwareRasteriser(m_gl);
    m_textures = std::make_unique<TextureCache>(!m_software);
    m_texts = std::make_unique<TextImages>();
    if (QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        m_gl.glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    m_initialized = true;
    return true;
}

RenderStats Renderer::stats() const
{
    if (!m_initialized)
        return {};
    return {m_meshes->meshUploads() + m_batches->builds(), m_textures->uploads(),
            m_meshes->cachedMeshes() + m_batches->count(), m_textures->count(), m_drawnSurfaces,
            m_shadowMap ? m_shadowMap->renders() : 0, int(m_programs.size())};
}

void Renderer::render(const engine::Scene& scene, const engine::CameraNode& camera, int width, int height,
                      const RenderOptions& options)
{
    if (!m_initialized || width <= 0 || height <= 0)
        return;
    GLint target = 0;
    m_gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    m_texts->nextFrame();
    m_textMaterials.clear();
    m_drawnSurfaces = 0;

    const DrawList list = collectDrawList(scene);
    const QMatrix4x4 view = camera.viewMatrix();
    const QMatrix4x4 projection = camera.projectionMatrix(width, height);
    prepare(list, view, projection * view);
    renderShadowMap(list, options.shadows);

    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    m_viewport = QSize(int(std::lround(width * options.pixelRatio)), int(std::lround(height * options.pixelRatio)));
    m_gl.glViewport(0, 0, m_viewport.width(), m_viewport.height());
    const QColor& background = options.background;
    m_gl.glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
    m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_gl.glDepthMask(GL_TRUE);
    m_gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The frame stays opaque whatever the surfaces' alpha, so that it shows the same in a widget
    // and in a picture.
    m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    m_gl.glEnable(GL_DEPTH_TEST);
    // Surfaces show only their front, as the fixed-function scene was built for: the room's
    // inward boxes vanish seen from outside, so the top-down plan sees through the ceiling.
    m_gl.glEnable(GL_CULL_FACE);
    m_gl.glCullFace(GL_BACK);

    drawSurfaces(view, projection, camera, list, options);
    drawHud(scene, list, width, height);

    m_gl.glBindVertexArray(0);
    m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_gl.glDepthMask(GL_TRUE);
    m_gl.glDisable(GL_BLEND);
    m_gl.glDisable(GL_DEPTH_TEST);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glFrontFace(GL_CCW);
    m_gl.glActiveTexture(GL_TEXTURE0);
    m_gl.glUseProgram(0);
    m_meshes->releaseDeleted();
    m_batches->releaseDeleted();
    m_textures->releaseUnused();
}

const engine::Material& Renderer::textMaterial(const QImage& image)
{
    engine::Material& m = m_textMaterials.emplace_back();
    m.front.diffuse = QVector4D(1, 1, 1, 1);
    m.unlit = true;
    m.blending = engine::BlendingMode::Transparency;
    m.texture.image = image;
    m.texture.mode = engine::TextureMode::Replace;
    m.texture.wrap = engine::TextureWrap::Clamp;
    return m;
}

void Renderer::prepare(const DrawList& list, const QMatrix4x4& view, const QMatrix4x4& viewProjection)
{
    m_prepared.clear();
    for (const Surface& surface : list.surfaces) {
        Prepared item;
        item.node = surface.node;
        item.model = surface.absolute;
        item.material = surface.material;
        item.layer = surface.layer;
        const engine::Node& node = *surface.node;
        if (const auto* text = node.as<engine::FlatTextNode>()) {
            const QImage image = m_texts->image(text->text(), text->style());
            if (image.isNull())
                continue;
            item.mesh = &m_meshes->quad();
            item.material = &textMaterial(image);
            const QSizeF size = image.size();
            item.model *= quadOver(alignedCorner(size, text->style().alignment), size);
        } else {
            item.mesh = m_meshes->shape(node);
            item.model.scale(shapeScale(node));
        }
        if (!item.mesh || item.mesh->isEmpty() || drawsNothing(*item.material))
            continue;
        item.count = item.mesh->vertexCount();
        item.bounds = item.mesh->bounds();
        item.receivesShadow = surface.inShadowVolume;
        item.castsShadow = surface.inShadowVolume && node.castsShadow();
        item.projected = surface.projected;
        m_prepared.push_back(item);
    }
    for (const SurfaceGroup& group : list.groups)
        prepareGroup(group);
    // In the scene's order, which the camera does not change, so that the shadow map can tell
    // that it holds them already.
    m_casters.clear();
    for (Prepared& item : m_prepared) {
        item.blended = isBlended(*item.material);
        item.distance = eyeDistance(item, view);
        item.inView = !outsideView(viewProjection * item.model, item.bounds);
        if (item.castsShadow)
            m_casters.push_back({item.mesh, item.first, item.count, item.model, transformed(item.bounds, item.model)});
    }
    sortForDrawing(m_prepared);
}

void Renderer::prepareGroup(const SurfaceGroup& group)
{
    const Batch& batch = m_batches->batch(group);
    // Opaque members drawn alike whose vertices follow each other draw in one call; blended ones
    // each on their own, to be sorted by their distance.
    // The run being extended, by index: the vector may grow.
    std::optional<size_t> open;
    for (int r = 0; r < int(batch.ranges.size()); ++r) {
        const Batch::Range& range = batch.ranges[size_t(r)];
        const SurfaceGroup::Member& member = group.members[size_t(range.member)];
        const Surface& surface = member.surface;
        if (!member.drawn || drawsNothing(*surface.material)) {
            open.reset();
            continue;
        }
        const bool castsShadow = surface.inShadowVolume && surface.node->castsShadow();
        Prepared* run = open ? &m_prepared[*open] : nullptr;
        if (run && !isBlended(*surface.material) && run->material == surface.material && run->layer == surface.layer
            && run->receivesShadow == surface.inShadowVolume && run->castsShadow == castsShadow
            && run->projected == surface.projected && run->first + run->count == range.first) {
            run->count += range.count;
            run->bounds.add(range.bounds);
            ++run->rangeCount;
            continue;
        }
        Prepared item;
        item.node = group.root;
        item.mesh = batch.mesh.get();
        item.first = range.first;
        item.count = range.count;
        item.bounds = range.bounds;
        item.model = group.absolute;
        item.material = surface.material;
        item.layer = surface.layer;
        item.receivesShadow = surface.inShadowVolume;
        item.castsShadow = castsShadow;
        item.projected = surface.projected;
        item.group = &group;
        item.batch = &batch;
        item.firstRange = r;
        item.rangeCount = 1;
        m_prepared.push_back(item);
        open = isBlended(*surface.material) ? std::nullopt : std::optional(m_prepared.size() - 1);
    }
}

float Renderer::eyeDistance(const Prepared& item, const QMatrix4x4& view)
{
    return -(view * item.model).map(item.bounds.centre()).z();
}

void Renderer::sortForDrawing(std::vector<Prepared>& items)
{
    // Opaque surfaces from near to far, so that the depth test spares the shading of what they
    // hide; blended ones from far to near, so that each blends over what lies behind it.
    std::stable_sort(items.begin(), items.end(), [](const Prepared& a, const Prepared& b) {
        if (a.blended != b.blended)
            return b.blended;
        return a.blended ? a.distance > b.distance : a.distance < b.distance;
    });
}

void Renderer::renderShadowMap(const DrawList& list, bool wanted)
{
    m_shadowMapDrawn = false;
    if (!wanted || !list.shadowVolume)
        return;
    const engine::LightNode* light = nullptr;
    for (const engine::NodeRef& ref : list.shadowVolume->lights()) {
        const engine::Node* node = ref.get();
        light = node ? node->as<engine::LightNode>() : nullptr;
        if (light && light->isShining())
            break;
        light = nullptr;
    }
    if (!light)
        return;
    engine::Extents bounds;
    for (const Caster& caster : m_casters)
        bounds.add(caster.bounds);
    const auto projection = shadowProjection(sceneLight(*light, light->absoluteMatrix()), bounds);
    if (!projection)
        return;
    if (!m_shadowMap)
        m_shadowMap = std::make_unique<ShadowMap>(m_gl);
    if (!m_shadowMap->render(*projection, m_casters))
        return;
    m_shadowProjection = *projection;
    m_shadowDarkening = list.shadowVolume->darkening();
    m_shadowMapDrawn = true;
}

SurfaceProgram* Renderer::program(Features features)
{
    auto [it, added] = m_programs.try_emplace(features);
    if (added) {
        auto program = std::make_unique<SurfaceProgram>();
        // A variant that does not build stays null, and its surfaces are not drawn.
        if (program->create(features, &m_error))
            it->second = std::move(program);
    }
    return it->second.get();
}

void Renderer::startPass(const FrameUniforms& pass)
{
    m_pass = pass;
    ++m_passSerial;
    m_currentProgram = nullptr;
    m_lastMaterial = nullptr;
}

void Renderer::drawSurfaces(const QMatrix4x4& view, const QMatrix4x4& projection, const engine::CameraNode& camera,
                            const DrawList& list, const RenderOptions& options)
{
    startPass({view, projection, camera.absolutePosition(), camera.viewDirection(),
               camera.style() == engine::CameraStyle::Orthogonal, list.lights, options.ambient, options.fog,
               m_shadowProjection, m_shadowDarkening, list.projectors});
    if (m_shadowMapDrawn)
        m_shadowMap->bindTextures(ShadowUnit, ShadowCubeUnit);
    for (size_t i = 0; i < list.projectors.size(); ++i)
        m_textures->bind(list.projectors[i].material->texture, int(ProjectorUnit + i));
    // The mirrors come between the opaque and the blended surfaces: a reflection replaces the
    // opaque frame behind its mirror, and what is blended in front of a mirror blends over it.
    const auto firstBlended = std::find_if(m_prepared.begin(), m_prepared.end(),
                                           [](const Prepared& item) { return item.blended; });
    const auto drawSeen = [this](const Prepared& item) {
        if (item.inView)
            drawSurface(item, false);
    };
    std::for_each(m_prepared.begin(), firstBlended, drawSeen);
    drawMirrors(list.mirrors);
    std::for_each(firstBlended, m_prepared.end(), drawSeen);
}

void Renderer::drawMirrors(std::span<const MirrorSurface> mirrors)
{
    if (mirrors.empty())
        return;
    const FrameUniforms frame = m_pass;
    m_gl.glEnable(GL_STENCIL_TEST);
    m_gl.glStencilMask(0xFF);
    for (const MirrorSurface& mirror : mirrors) {
        const QVector3D centre = mirror.absolute.map(QVector3D());
        const QVector3D normal = mirror.absolute.mapVector(QVector3D(0, 0, 1)).normalized();
        // A mirror shows nothing to an eye behind it.
        if (QVector3D::dotProduct(frame.eye - centre, normal) <= 0.0f)
            continue;
        Prepared surface;
        surface.node = mirror.node;
        surface.mesh = &m_meshes->quad();
        surface.count = surface.mesh->vertexCount();
        surface.model = mirror.absolute;
        surface.model.scale(mirror.node->width(), mirror.node->height(), 1.0f);
        surface.material = mirror.material;
        surface.blended = isBlended(*mirror.material);
        // Only the mirror's pixels take the reflection. A multisampling software rasteriser shades
        // every fragment the stencil test then throws away, so the pass is cut to them.
        static constexpr QVector3D kCorners[] = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
                                                 {-0.5f, 0.5f, 0.0f}};
        const QRect pixels = coveredPixels(frame.projection * frame.view * surface.model, kCorners, m_viewport);
        if (pixels.isEmpty())
            continue;
        m_gl.glEnable(GL_SCISSOR_TEST);
        m_gl.glScissor(pixels.x(), pixels.y(), pixels.width(), pixels.height());

        // The pixels where the mirror is seen get stencil 1; there the depth goes back to the far
        // plane, so that what stands behind the mirror does not hide the reflection.
        m_gl.glClear(GL_STENCIL_BUFFER_BIT);
        m_gl.glStencilFunc(GL_ALWAYS, 1, 0xFF);
        m_gl.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        m_gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        m_gl.glDepthMask(GL_FALSE);
        drawShape(surface);
        m_gl.glStencilFunc(GL_EQUAL, 1, 0xFF);
        m_gl.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        overwriteDepth(surface, true);

        if (mirror.reflected)
            drawReflection(frame, *mirror.reflected, centre, normal);

        // The mirror's own surface over the reflection, as transparent as its material, and its
        // depth, so that what is drawn later is hidden behind the mirror as it should be.
        startPass(frame);
        if (!drawsNothing(*surface.material))
            drawSurface(surface, false);
        overwriteDepth(surface, false);
        m_gl.glDisable(GL_SCISSOR_TEST);
    }
    m_gl.glDisable(GL_STENCIL_TEST);
    // The masks above changed the depth writes behind the last material's back.
    m_lastMaterial = nullptr;
}

void Renderer::drawReflection(const FrameUniforms& frame, const engine::Node& reflected, const QVector3D& centre,
                              const QVector3D& normal)
{
    // The scene seen in the mirror is the scene seen from the eye's mirror image; what stands
    // behind the mirror's plane is cut away.
    const QMatrix4x4 reflection = reflectionAbout(centre, normal);
    FrameUniforms pass = frame;
    pass.view = frame.view * reflection;
    pass.eye = reflection.map(frame.eye);
    pass.viewDirection = reflection.mapVector(frame.viewDirection);
    pass.clipPlane = QVector4D(normal, -QVector3D::dotProduct(normal, centre));
    pass.mirrored = !frame.mirrored;

    m_reflected.clear();
    const QMatrix4x4 viewProjection = pass.projection * pass.view;
    const auto see = [&](Prepared seen) {
        if (outsideView(viewProjection * seen.model, seen.bounds))
            return;
        seen.distance = eyeDistance(seen, pass.view);
        m_reflected.push_back(seen);
    };
    for (const Prepared& item : m_prepared) {
        if (item.node == &reflected || reflected.isAncestorOf(*item.node)) {
            see(item);
        } else if (item.group && item.node->isAncestorOf(reflected)) {
            // Only some members of the group are reflected.
            for (int r = item.firstRange; r < item.firstRange + item.rangeCount; ++r) {
                const Batch::Range& range = item.batch->ranges[size_t(r)];
                const engine::Node& member = *item.group->members[size_t(range.member)].surface.node;
                if (&member != &reflected && !reflected.isAncestorOf(member))
                    continue;
                Prepared part = item;
                part.first = range.first;
                part.count = range.count;
                part.bounds = range.bounds;
                see(part);
            }
        }
    }
    sortForDrawing(m_reflected);
    startPass(pass);
    m_gl.glEnable(GL_CLIP_DISTANCE0);
    for (const Prepared& item : m_reflected)
        drawSurface(item, false);
    m_gl.glDisable(GL_CLIP_DISTANCE0);
}

void Renderer::overwriteDepth(const Prepared& shape, bool farPlane)
{
    m_gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_gl.glDepthMask(GL_TRUE);
    m_gl.glDepthFunc(GL_ALWAYS);
    if (farPlane)
        m_gl.glDepthRange(1.0, 1.0);
    drawShape(shape);
    m_gl.glDepthRange(0.0, 1.0);
    m_gl.glDepthFunc(GL_LESS);
    m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void Renderer::drawShape(const Prepared& item)
{
    SurfaceProgram* program = this->program(0);
    if (!program)
        return;
    if (program != m_currentProgram) {
        m_currentProgram = program;
        program->use(m_pass, m_passSerial);
        m_lastMaterial = nullptr;
    }
    program->setModel(item.model);
    setFrontFace(item.model);
    item.mesh->draw(item.first, item.count);
}

void Renderer::setFrontFace(const QMatrix4x4& model)
{
    m_gl.glFrontFace(isMirroring(model) != m_pass.mirrored ? GL_CW : GL_CCW);
}

void Renderer::drawHud(const engine::Scene& scene, const DrawList& list, int width, int height)
{
    if (list.hud.empty())
        return;
    m_gl.glDisable(GL_DEPTH_TEST);
    FrameUniforms pass;
    pass.projection.ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    pass.viewDirection = QVector3D(0, 0, -1);
    pass.orthographic = true;
    startPass(pass);
    for (const engine::Node* node : list.hud) {
        Prepared item;
        item.mesh = &m_meshes->quad();
        item.count = item.mesh->vertexCount();
        // Overlays are placed from the top left corner; the frame here has y up.
        if (const auto* sprite = node->as<engine::HudSpriteNode>()) {
            item.material = &sprite->material().effective(scene.materials());
            const QSizeF size(sprite->width(), sprite->height());
            const QPointF centre(sprite->pixelPosition().x(), height - sprite->pixelPosition().y());
            item.model = quadOver(centre - QPointF(size.width() / 2, size.height() / 2), size);
        } else if (const auto* text = node->as<engine::HudTextNode>()) {
            const QImage image = m_texts->image(text->text(), text->style());
            if (image.isNull())
                continue;
            item.material = &textMaterial(image);
            const QPointF anchor(text->pixelPosition().x(), height - text->pixelPosition().y());
            item.model = quadOver(anchor + alignedCorner(image.size(), text->style().alignment), image.size());
        }
        if (!drawsNothing(*item.material))
            drawSurface(item, true);
    }
}

void Renderer::drawSurface(const Prepared& item, bool overlay)
{
    const engine::Material& material = *item.material;
    Features features = 0;
    if (!overlay && !material.unlit)
        features |= LitFeature;
    if (material.texture.isDrawn())
        features = withTexture(features | BaseTextureFeature, material.texture, kBaseTextureShift);
    if (const engine::Material* layer = item.layer) {
        features = withTexture(features | LayerFeature, layer->texture, kLayerTextureShift);
        if (layer->unlit)
            features |= LayerUnlitFeature;
        if (layer->blending != engine::BlendingMode::Transparency)
            features |= LayerAdditiveFeature;
    }
    if (!overlay && m_pass.fog.enabled && !material.ignoresFog) {
        features |= FogFeature;
        if (foggedOut(item))
            features = FogFeature | FoggedOutFeature;
    }
    if (!overlay && m_shadowMapDrawn && item.receivesShadow)
        features |= m_shadowProjection.cube ? CubeShadowFeature : FlatShadowFeature;
    if (material.blending == engine::BlendingMode::AlphaTest)
        features |= AlphaTestFeature;
    if ((features & LitFeature) && material.front.specular.toVector3D() != QVector3D())
        features |= SpecularFeature;
    if (features & (LitFeature | LayerFeature))
        features = withLights(features, m_pass.lights);
    // The pictures are light: they fall on lit surfaces only.
    if ((features & LitFeature) && item.projected && reachedByProjectors(item))
        features |= m_pass.projectors.size() > 1 ? ProjectorFeature | SecondProjectorFeature : ProjectorFeature;
    SurfaceProgram* program = this->program(features);
    if (!program)
        return;
    if (program != m_currentProgram) {
        m_currentProgram = program;
        program->use(m_pass, m_passSerial);
        m_lastMaterial = nullptr;
    }
    if (&material != m_lastMaterial) {
        m_lastMaterial = &material;
        if (features & BaseTextureFeature)
            m_textures->bind(material.texture, BaseUnit);
        if (item.layer)
            m_textures->bind(item.layer->texture, LayerUnit);
        program->setMaterial(material, item.layer);
        applyBlending(material);
    }
    program->setModel(item.model);
    setFrontFace(item.model);
    item.mesh->draw(item.first, item.count);
    ++m_drawnSurfaces;
}

bool Renderer::reachedByProjectors(const Prepared& item) const
{
    return std::any_of(m_pass.projectors.begin(), m_pass.projectors.end(), [&item](const Projector& projector) {
        return !outsidePicture(projector.textureMatrix * item.model, item.bounds);
    });
}

bool Renderer::foggedOut(const Prepared& item) const
{
    // Only an opaque surface's colour is all the fog hides: a blended one's alpha still counts, and
    // an alpha-tested one still cuts its holes. The margin covers the rounding of the depths
    // interpolated between the vertices.
    constexpr float kMargin = 1.0f;
    return !isBlended(*item.material) && item.material->blending != engine::BlendingMode::AlphaTest
           && nearestEyeDepth(m_pass.view * item.model, item.bounds) > m_pass.fog.end + kMargin;
}

void Renderer::applyBlending(const engine::Material& material)
{
    if (!isBlended(material)) {
        m_gl.glDisable(GL_BLEND);
        m_gl.glDepthMask(GL_TRUE);
        return;
    }
    m_gl.glEnable(GL_BLEND);
    m_gl.glDepthMask(GL_FALSE);
    switch (material.blending) {
    case engine::BlendingMode::Additive:
        m_gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case engine::BlendingMode::Modulate:
        m_gl.glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    default:
        m_gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

QImage Renderer::renderToImage(const engine::Scene& scene, const engine::CameraNode& camera, QSize size,
                               const RenderOptions& options)
{
    if (!m_initialized || size.isEmpty())
        return {};
    const int samples = std::clamp(options.offscreenSamples, 0, m_maxSamples);
    if (!m_imageTarget || m_imageTarget->size() != size || m_imageSamples != samples) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(samples);
        format.setInternalTextureFormat(GL_RGBA8);
        m_imageTarget = std::make_unique<QOpenGLFramebufferObject>(size, format);
        m_imageSamples = samples;
    }
    GLint previous = 0;
    m_gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    m_imageTarget->bind();
    RenderOptions imageOptions = options;
    imageOptions.pixelRatio = 1.0;
    render(scene, camera, size.width(), size.height(), imageOptions);
    const QImage image = m_imageTarget->toImage();
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace duxo::render
