#pragma once

#include "draw_list.h"
#include "gpu_mesh.h"

#include "engine/mesh.h"

#include <QMatrix4x4>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

    bool operator==(const ShadowProjection&) const = default;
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

// A surface that casts a shadow: the vertices first .. first + count - 1 of a mesh, with their
// bounds in the root frame.
struct Caster {
    const GpuMesh* mesh = nullptr;
    GLint first = 0;
    GLsizei count = 0;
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

    // Draws the casters' depths, unless the map holds them already: the same casters at the same
    // places seen from the same projection as last time (the camera alone moved). May leave the
    // shadow map's framebuffer bound. False when the platform refused the framebuffer or the
    // depth shader.
    bool render(const ShadowProjection& projection, std::span<const Caster> casters);
    void bindTextures(int flatUnit, int cubeUnit);
    int renders() const { return m_renders; } // times the depths were drawn

private:
    // What a drawn caster was: the shape of which vertices, where.
    struct DrawnCaster {
        std::uint64_t shape = 0;
        GLint first = 0;
        GLsizei count = 0;
        QMatrix4x4 model;
        bool operator==(const DrawnCaster&) const = default;
    };

    bool prepare();
    bool holds(const ShadowProjection& projection, std::span<const Caster> casters) const;
    void drawView(const QMatrix4x4& viewProjection, std::span<const Caster> casters);

    QOpenGLFunctions_3_3_Core& m_gl;
    QOpenGLShaderProgram m_program;
    int m_matrixLocation = -1;
    GLuint m_flat = 0;
    GLuint m_cube = 0;
    GLuint m_framebuffer = 0;
    bool m_prepared = false;
    bool m_valid = false;
    // What the map holds; nothing yet while m_drawn is unset.
    bool m_drawn = false;
    ShadowProjection m_drawnProjection;
    std::vector<DrawnCaster> m_drawnCasters;
    int m_renders = 0;
};

} // namespace duxo::render
