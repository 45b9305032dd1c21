/*
 * Uploads a triangle list once into one vertex buffer and vertex array, recording its bounds and a
 * fingerprint of its positions on the way, and later draws ranges of it. The destructor deletes
 * the GL names through the same function table, so the context must be current then.
 */
#include "gpu_mesh.h"

#include <bit>
#include <cstddef>

namespace duxo::render {

GpuMesh::GpuMesh(QOpenGLFunctions_3_3_Core& gl, const Vertices& vertices)
    : m_gl(gl)
    , m_count(GLsizei(vertices.size()))
{
    // An empty list makes no GL objects. Its shape stays 0, and draw() returns early because its
    // count is 0.
    if (vertices.empty())
        return;
    // FNV-1a over the coordinates' bits.
    m_shape = 0xcbf29ce484222325ull;
    for (const Vertex& v : vertices) {
        m_bounds.add(v.position);
        // Only positions are hashed, so buffers that differ only in normals or texture coordinates
        // get the same fingerprint.
        for (const float coordinate : {v.position.x(), v.position.y(), v.position.z()})
            m_shape = (m_shape ^ std::bit_cast<std::uint32_t>(coordinate)) * 0x100000001b3ull;
    }

    m_gl.glGenVertexArrays(1, &m_vao);
    m_gl.glBindVertexArray(m_vao);
    m_gl.glGenBuffers(1, &m_buffer);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    m_gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are uploaded as packed floats");
    // With a buffer bound, glVertexAttribPointer reads its last argument as a byte offset into
    // that buffer, hence the cast of the member offset to a pointer.
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        m_gl.glEnableVertexAttribArray(location);
        m_gl.glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                   reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, texCoord));
    m_gl.glBindVertexArray(0);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh()
{
    if (m_buffer)
        m_gl.glDeleteBuffers(1, &m_buffer);
    if (m_vao)
        m_gl.glDeleteVertexArrays(1, &m_vao);
}

void GpuMesh::draw(GLint first, GLsizei count) const
{
    if (count <= 0)
        return;
    m_gl.glBindVertexArray(m_vao);
    m_gl.glDrawArrays(GL_TRIANGLES, first, count);
}

} // namespace duxo::render
