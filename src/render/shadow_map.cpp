/*
 * Works out how one light's shadow map must look at the casters and draws their depths into it.
 * shadowProjection fits either one view or a cube of six views around the light to the casters'
 * bounds. A parallel light gets an orthographic view and a narrow spot a perspective one.
 * cubeViewProjections turns a cube projection into its face matrices. ShadowMap builds its depth
 * shader, textures and framebuffer on the first render, draws into the texture the projection
 * calls for, and skips the redraw when given the same projection and casters as last time.
 */
#include "shadow_map.h"

#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace duxo::render {

namespace {

// Texels per side of the single view and of each cube face.
constexpr int kFlatSize = 2048;
constexpr int kCubeSize = 1024;
// Spots opening wider than this use the cube; the single view's perspective gets too coarse.
constexpr float kMaxSpotHalfAngle = 60.0f; // degrees

// The depth pass needs only positions: u_matrix carries projection, view and the caster's model
// matrix at once, and the fragment stage writes nothing but the rasterised depth.
const char* const kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_matrix;
void main() { gl_Position = u_matrix * vec4(a_position, 1.0); }
)";

const char* const kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// Bits 0, 1 and 2 of the index pick max or min on x, y and z, so the eight indices give each
// corner once; i = 5 (binary 101) gives (max.x, min.y, max.z).
std::array<QVector3D, 8> cornersOf(const engine::Extents& e)
{
    std::array<QVector3D, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[size_t(i)] = {(i & 1) ? e.max.x() : e.min.x(), (i & 2) ? e.max.y() : e.min.y(),
                              (i & 4) ? e.max.z() : e.min.z()};
    return corners;
}

// An up vector that is never near parallel to the direction: y unless the direction's y part is
// 0.9 or more in size, then -z, since an up along the view axis leaves lookAt's sideways axis
// undefined.
QVector3D anyUp(const QVector3D& direction)
{
    return std::abs(direction.y()) < 0.9f ? QVector3D(0, 1, 0) : QVector3D(0, 0, -1);
}

float distanceTo(const engine::Extents& e, const QVector3D& p)
{
    const QVector3D nearest(std::clamp(p.x(), e.min.x(), e.max.x()), std::clamp(p.y(), e.min.y(), e.max.y()),
                            std::clamp(p.z(), e.min.z(), e.max.z()));
    return (nearest - p).length();
}

float farthestCorner(const engine::Extents& e, const QVector3D& p)
{
    float farthest = 0.0f;
    for (const QVector3D& corner : cornersOf(e))
        farthest = std::max(farthest, (corner - p).length());
    return farthest;
}

float degrees(float radians)
{
    return radians * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

std::optional<ShadowProjection> shadowProjection(const SceneLight& light, const engine::Extents& casters)
{
    if (casters.empty)
        return std::nullopt;
    ShadowProjection p;
    const engine::LightStyle style = light.node->style();
    if (style == engine::LightStyle::Parallel) {
        const QVector3D centre = casters.centre();
        const float radius = std::max(casters.size().length() / 2.0f, 1.0f);
        QMatrix4x4 view, projection;
        view.lookAt(centre - light.direction * (radius + 1.0f), centre, anyUp(light.direction));
        // A square of side 2 * radius and depths 0 to 2 * radius + 2 hold the whole sphere round
        // the centre: a 4 x 4 x 2 box has radius 3, the eye sits 4 from the centre, and casters
        // fall at depths 1 to 7 of 0 to 8.
        projection.ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f);
        p.viewProjection = projection * view;
        return p;
    }

    const QVector3D eye = light.position;
    // A light inside the box is at distance 0 from it, so the near plane falls back to 1.
    const float nearPlane = std::max(1.0f, 0.9f * distanceTo(casters, eye));
    // With the box's nearest point 10 away and its farthest corner 20 away, near is 9 and far
    // 20.2.
    const float farPlane = std::max(1.01f * farthestCorner(casters, eye), nearPlane + 1.0f);
    // Omni lights and spots with a cut-off above kMaxSpotHalfAngle fall through to the cube.
    if (style == engine::LightStyle::Spot && light.node->spotCutOff() <= kMaxSpotHalfAngle) {
        float halfAngle = 0.0f;
        for (const QVector3D& corner : cornersOf(casters)) {
            const QVector3D toCorner = corner - eye;
            const float distance = toCorner.length();
            // Corners within 1e-3 of the light give no direction and are skipped; the cosine is
            // clamped because rounding can push it past ±1, where acos is undefined.
            if (distance > 1e-3f) {
                const float cosine = std::clamp(QVector3D::dotProduct(light.direction, toCorner) / distance, -1.0f, 1.0f);
                halfAngle = std::max(halfAngle, degrees(std::acos(cosine)));
            }
        }
        // One degree of margin, never below 1 and never past one degree beyond the cone: corners
        // at most 20 degrees off a 45 degree spot's axis give 21, corners 70 off give 46.
        halfAngle = std::clamp(halfAngle + 1.0f, 1.0f, light.node->spotCutOff() + 1.0f);
        QMatrix4x4 view, projection;
        view.lookAt(eye, eye + light.direction, anyUp(light.direction));
        // perspective takes the full vertical angle, hence twice the half-angle; aspect 1 for the
        // square map.
        projection.perspective(2.0f * halfAngle, 1.0f, nearPlane, farPlane);
        p.viewProjection = projection * view;
        return p;
    }

    // A cube keeps only the light position and depth range; viewProjection stays the identity and
    // cubeViewProjections derives the faces.
    p.cube = true;
    p.lightPosition = eye;
    // Casters beside the light come nearer to a cube view than the bounds do along its axis.
    p.nearPlane = 1.0f;
    p.farPlane = farPlane;
    return p;
}

std::array<QMatrix4x4, 6> cubeViewProjections(const ShadowProjection& p)
{
    // The directions and up vectors that match the faces' texel orientation.
    static const std::pair<QVector3D, QVector3D> faces[6] = {
        {{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}},
    };
    QMatrix4x4 projection;
    projection.perspective(90.0f, 1.0f, p.nearPlane, p.farPlane);
    std::array<QMatrix4x4, 6> views;
    for (int i = 0; i < 6; ++i) {
        QMatrix4x4 view;
        view.lookAt(p.lightPosition, p.lightPosition + faces[i].first, faces[i].second);
        views[size_t(i)] = projection * view;
    }
    return views;
}

ShadowMap::ShadowMap(QOpenGLFunctions_3_3_Core& gl)
    : m_gl(gl)
{
}

ShadowMap::~ShadowMap()
{
    if (m_framebuffer)
        m_gl.glDeleteFramebuffers(1, &m_framebuffer);
    const GLuint textures[] = {m_flat, m_cube};
    m_gl.glDeleteTextures(2, textures);
}

bool ShadowMap::prepare()
{
    // m_prepared is set before any step, so a failed shader build or incomplete framebuffer is
    // never retried and every later call returns false.
    if (m_prepared)
        return m_valid;
    m_prepared = true;
    if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kDepthVertexShader)
        || !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kDepthFragmentShader) || !m_program.link())
        return false;
    m_matrixLocation = m_program.uniformLocation("u_matrix");

    const auto depthTexture = [&](GLenum target) {
        // Linear filtering with comparison gives each lookup four compared texels: softer edges.
        m_gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_gl.glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        m_gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        m_gl.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    };
    m_gl.glGenTextures(1, &m_flat);
    m_gl.glBindTexture(GL_TEXTURE_2D, m_flat);
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kFlatSize, kFlatSize, 0, GL_DEPTH_COMPONENT,
                      GL_UNSIGNED_INT, nullptr);
    depthTexture(GL_TEXTURE_2D);
    m_gl.glBindTexture(GL_TEXTURE_2D, 0);

    m_gl.glGenTextures(1, &m_cube);
    m_gl.glBindTexture(GL_TEXTURE_CUBE_MAP, m_cube);
    for (int face = 0; face < 6; ++face)
        m_gl.glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_DEPTH_COMPONENT24, kCubeSize, kCubeSize,
                          0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    depthTexture(GL_TEXTURE_CUBE_MAP);
    m_gl.glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    m_gl.glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    m_gl.glGenFramebuffers(1, &m_framebuffer);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_flat, 0);
    // With no colour attachment, draw and read buffers must be none, or the framebuffer reports
    // itself incomplete.
    m_gl.glDrawBuffer(GL_NONE);
    m_gl.glReadBuffer(GL_NONE);
    m_valid = m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return m_valid;
}

bool ShadowMap::holds(const ShadowProjection& projection, std::span<const Caster> casters) const
{
    if (!m_drawn || !(projection == m_drawnProjection) || casters.size() != m_drawnCasters.size())
        return false;
    // Casters are compared index by index, so the same casters in another order force a redraw;
    // their bounds are not compared.
    for (size_t i = 0; i < casters.size(); ++i) {
        const Caster& c = casters[i];
        if (!(DrawnCaster{c.mesh->shape(), c.first, c.count, c.model} == m_drawnCasters[i]))
            return false;
    }
    return true;
}

bool ShadowMap::render(const ShadowProjection& projection, std::span<const Caster> casters)
{
    if (!prepare())
        return false;
    if (holds(projection, casters))
        return true;
    // What is drawn is recorded first, so the next call with equal input returns at holds.
    m_drawn = true;
    m_drawnProjection = projection;
    m_drawnCasters.clear();
    for (const Caster& c : casters)
        m_drawnCasters.push_back({c.mesh->shape(), c.first, c.count, c.model});
    ++m_renders;
    // Leaves this framebuffer bound, the viewport resized and depth test on; the caller restores
    // its own target and state.
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl.glEnable(GL_DEPTH_TEST);
    m_gl.glDepthMask(GL_TRUE);
    // Pushes the stored depths back a little, so that lit surfaces do not shadow themselves.
    m_gl.glEnable(GL_POLYGON_OFFSET_FILL);
    m_gl.glPolygonOffset(2.0f, 4.0f);
    m_program.bind();
    if (projection.cube) {
        m_gl.glViewport(0, 0, kCubeSize, kCubeSize);
        const auto views = cubeViewProjections(projection);
        for (int face = 0; face < 6; ++face) {
            m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                                        m_cube, 0);
            drawView(views[size_t(face)], casters);
        }
    } else {
        m_gl.glViewport(0, 0, kFlatSize, kFlatSize);
        // Needed because a cube render leaves its last face attached.
        m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_flat, 0);
        drawView(projection.viewProjection, casters);
    }
    m_gl.glDisable(GL_POLYGON_OFFSET_FILL);
    m_program.release();
    return true;
}

void ShadowMap::drawView(const QMatrix4x4& viewProjection, std::span<const Caster> casters)
{
    // Clears only the attached depth image, then draws each caster that outsideView does not
    // reject, its model folded into u_matrix.
    m_gl.glClear(GL_DEPTH_BUFFER_BIT);
    for (const Caster& caster : casters) {
        if (outsideView(viewProjection, caster.bounds))
            continue;
        m_program.setUniformValue(m_matrixLocation, viewProjection * caster.model);
        caster.mesh->draw(caster.first, caster.count);
    }
}

void ShadowMap::bindTextures(int flatUnit, int cubeUnit)
{
    m_gl.glActiveTexture(GLenum(GL_TEXTURE0 + flatUnit));
    m_gl.glBindTexture(GL_TEXTURE_2D, m_flat);
    m_gl.glActiveTexture(GLenum(GL_TEXTURE0 + cubeUnit));
    m_gl.glBindTexture(GL_TEXTURE_CUBE_MAP, m_cube);
}

} // namespace duxo::render
