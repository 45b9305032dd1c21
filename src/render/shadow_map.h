#pragma once

#include "draw_list.h"
#include "gpu_mesh.h"

#include "engine/mesh.h"

#include <QMatrix4x4>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <array>
#include <optional>
#include <span>

namespace duxo::render {

// How a shadow map covers the world for one light.
struct ShadowProjection {
    // Omni lights (and spots too wide for one view) see all around them: six square views
    // of 90 degrees into a cube map. Spots and parallel lights: one view of the casters.
    bool cube = false;
    QMatrix4x4 viewProjection; // of the single view
    QVector3D lightPosition;   // of the cube
    float nearPlane = 1.0f;    // of the cube's views
    float farPlane = 1.0f;
};

// The projection that sees all the casters (bounds in the root frame); nothing without
// casters. A spot's view is aimed along the spot and opened no wider than its cone and the
// casters need; a parallel light's view is a parallel projection fitted to the casters. The
// depth range ends behind the farthest caster: whatever lies beyond compares as depth 1,
// behind every caster.
std::optional<ShadowProjection> shadowProjection(const SceneLight& light, const engine::Extents& casters);

// The six views of a cube shadow map, in the order of the cube map's faces (+x, -x, +y, -y,
// +z, -z).
std::array<QMatrix4x4, 6> cubeViewProjections(const ShadowProjection& projection);

// A surface that casts a shadow, with its bounds in the root frame.
struct Caster {
    const GpuMesh* mesh = nullptr;
    QMatrix4x4 model;
    engine::Extents bounds;
};

// Depth pictures of the shadow casters as one light sees them, read back in the surface shader
// with depth comparison (texels outside a single view count as lit).
class ShadowMap {
public:
    explicit ShadowMap(QOpenGLFunctions_3_3_Core& gl);
    ~ShadowMap(); // with the context current
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Draws the casters' depths; leaves the shadow map's framebuffer bound. False when the
    // platform refused the framebuffer or the depth shader.
    bool render(const ShadowProjection& projection, std::span<const Caster> casters);
    void bindTextures(int flatUnit, int cubeUnit);

private:
    bool prepare();
    void drawView(const QMatrix4x4& viewProjection, std::span<const Caster> casters);

    QOpenGLFunctions_3_3_Core& m_gl;
    QOpenGLShaderProgram m_program;
    int m_matrixLocation = -1;
    GLuint m_flat = 0;
    GLuint m_cube = 0;
    GLuint m_framebuffer = 0;
    bool m_prepared = false;
    bool m_valid = false;
};

} // namespace duxo::render
