#pragma once

#include "geometry.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstdint>

namespace duxo::render {

// A triangle list in GPU memory: one vertex array with position, normal and texture
// coordinates at the attribute locations 0, 1 and 2. Free it with its context current.
class GpuMesh {
public:
    GpuMesh(QOpenGLFunctions_3_3_Core& gl, const Vertices& vertices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const { draw(0, m_count); }
    // The triangles of the vertices first .. first + count - 1.
    void draw(GLint first, GLsizei count) const;
    bool isEmpty() const { return m_count == 0; }
    GLsizei vertexCount() const { return m_count; }
    // A fingerprint of the vertices' positions in order: a buffer made again with the same shape
    // (new texture coordinates, say) has the same one, and casts the same shadow.
    std::uint64_t shape() const { return m_shape; }
    // The bounds of the vertices: transparent surfaces are sorted by their centre, the shadow
    // map is fitted to those of the casters.
    const engine::Extents& bounds() const { return m_bounds; }

private:
    QOpenGLFunctions_3_3_Core& m_gl;
    GLuint m_vao = 0;
    GLuint m_buffer = 0;
    GLsizei m_count = 0;
    std::uint64_t m_shape = 0;
    engine::Extents m_bounds;
};

} // namespace duxo::render
