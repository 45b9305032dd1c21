#pragma once

#include "render_options.h"
#include "shadow_map.h"
#include "surface_program.h"

#include "engine/camera.h"
#include "engine/scene.h"

#include <QImage>
#include <QMatrix4x4>
#include <QOpenGLFunctions_3_3_Core>
#include <QSize>
#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QOpenGLFramebufferObject;

namespace duxo::render {

class BatchCache;
class MeshCache;
class TextImages;
class TextureCache;

// Counters of the work a renderer did, for tests and benchmarks.
struct RenderStats {
    // Vertex buffers made for mesh nodes, alone or merged with the other shapes of their group,
    // since initialisation.
    int meshUploads = 0;
    int textureUploads = 0; // pictures uploaded, since initialisation
    int cachedMeshes = 0;   // mesh nodes and groups with buffers, after the last frame
    int cachedTextures = 0; // pictures on the GPU, after the last frame
    int drawnSurfaces = 0;  // draw calls of the last frame, screen overlays included
    int shadowMapRenders = 0; // since initialisation
    int programs = 0;         // shader variants built since initialisation
};

// Draws a scene through a camera with OpenGL 3.3 core. Keeps GPU copies of meshes and pictures
// between frames, so it lives as long as the context it was initialised on, and must be
// destroyed with that context current.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // On the current context. False, with errorString(), when the context offers no OpenGL 3.3
    // core functions or the shaders do not build.
    bool initialize();
    bool isInitialized() const { return m_initialized; }
    // Mesa's llvmpipe or softpipe: every sample and every fragment costs processor time.
    bool isSoftwareRasteriser() const { return m_software; }
    // The most samples a multisampled framebuffer may have here; 0 where none can be resolved.
    int maxSamples() const { return m_maxSamples; }
    QString errorString() const { return m_error; }

    // Draws one frame of w × h (times options.pixelRatio framebuffer pixels) into the bound
    // framebuffer: the visible nodes, opaque ones from near to far, then the mirrors seen from
    // their front, then blended nodes from far to near, then the screen overlays in child order.
    // A mirror shows, through the stencil buffer and only where it is seen, the mirror image of
    // its subtree cut at its plane, under its own surface blended by its diffuse alpha. The shadow
    // map is drawn first when the options and the scene's active shadow volume ask for it. The
    // framebuffer needs a stencil buffer for mirrors.
    void render(const engine::Scene& scene, const engine::CameraNode& camera, int width, int height,
                const RenderOptions& options = {});

    // The frame as a picture of the given size, drawn offscreen (multisampled as the options
    // ask and the platform allows). Null when the renderer is not initialised or the size is
    // empty.
    QImage renderToImage(const engine::Scene& scene, const engine::CameraNode& camera, QSize size,
                         const RenderOptions& options = {});

    RenderStats stats() const;

private:
    struct Prepared;
    // Resolves the surfaces to GPU meshes and model matrices, leaves out what draws nothing, marks
    // what lies outside the view and puts them in drawing order.
    void prepare(const DrawList& list, const QMatrix4x4& view, const QMatrix4x4& viewProjection);
    void prepareGroup(const SurfaceGroup& group);
    static float eyeDistance(const Prepared& item, const QMatrix4x4& view);
    static void sortForDrawing(std::vector<Prepared>& items);
    void renderShadowMap(const DrawList& list, bool wanted);
    void drawSurfaces(const QMatrix4x4& view, const QMatrix4x4& projection, const engine::CameraNode& camera,
                      const DrawList& list, const RenderOptions& options);
    void drawMirrors(std::span<const MirrorSurface> mirrors);
    // The reflected subtree in the mirror through `centre` facing `normal`, in the current pass's
    // stencil.
    void drawReflection(const FrameUniforms& frame, const engine::Node& reflected, const QVector3D& centre,
                        const QVector3D& normal);
    void drawHud(const engine::Scene& scene, const DrawList& list, int width, int height);
    // The program with the features, built when first asked for; null if it does not build.
    SurfaceProgram* program(Features features);
    void startPass(const FrameUniforms& pass);
    // Overlays are unlit, unfogged and unshadowed.
    void drawSurface(const Prepared& item, bool overlay);
    // The item's shape alone, for the stencil and depth masks (colour writes are off).
    void drawShape(const Prepared& item);
    // Where the shape is drawn (within the stencil test), the depth becomes its own or, with
    // farPlane, that of the far plane; the colour stays.
    void overwriteDepth(const Prepared& shape, bool farPlane);
    // Counter-clockwise faces are the front unless the model or the pass's view mirrors them.
    void setFrontFace(const QMatrix4x4& model);
    // Whether the picture of one of the pass's projectors may fall on the surface.
    bool reachedByProjectors(const Prepared& item) const;
    // Whether all of the surface lies beyond the end of the pass's fog.
    bool foggedOut(const Prepared& item) const;
    void applyBlending(const engine::Material& material);
    // An unlit transparent material showing the picture of a text.
    const engine::Material& textMaterial(const QImage& image);

    QOpenGLFunctions_3_3_Core m_gl;
    std::map<Features, std::unique_ptr<SurfaceProgram>> m_programs;
    std::unique_ptr<MeshCache> m_meshes;
    std::unique_ptr<BatchCache> m_batches;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<TextImages> m_texts;
    std::unique_ptr<ShadowMap> m_shadowMap;
    std::unique_ptr<QOpenGLFramebufferObject> m_imageTarget;
    std::vector<Prepared> m_prepared;
    std::vector<Prepared> m_reflected; // of the mirror being drawn
    std::deque<engine::Material> m_textMaterials; // of this frame's texts, kept until it is drawn
    FrameUniforms m_pass;
    int m_passSerial = 0;
    SurfaceProgram* m_currentProgram = nullptr;
    const engine::Material* m_lastMaterial = nullptr;
    std::vector<Caster> m_casters;
    bool m_shadowMapDrawn = false;
    ShadowProjection m_shadowProjection;
    QVector4D m_shadowDarkening;
    bool m_initialized = false;
    bool m_software = false;
    int m_maxSamples = 0;
    QSize m_viewport; // of the frame being drawn, in pixels
    int m_imageSamples = 0;
    int m_drawnSurfaces = 0;
    QString m_error;
};

} // namespace duxo::render
