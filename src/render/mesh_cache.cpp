/*
 * Hands out GpuMesh buffers by node. Mesh nodes are keyed by address and checked against a weak
 * reference and a revision; the primitive shapes are keyed by their parameters and kept for the
 * cache's lifetime. Each buffer sits behind a unique_ptr inside a map. A mesh entry's buffer is
 * replaced when the node's revision changes and dropped by releaseDeleted(). Destroying buffers
 * deletes GL objects, so both need the context current.
 */
#include "mesh_cache.h"

#include <iterator>

namespace duxo::render {

MeshCache::MeshCache(QOpenGLFunctions_3_3_Core& gl)
    : m_gl(gl)
{
}

MeshCache::~MeshCache() = default;

const GpuMesh& MeshCache::mesh(const engine::MeshNode& node)
{
    MeshEntry& entry = m_meshes[&node];
    // The address alone may belong to a new node after the old one was deleted. The weak reference
    // is empty after a deletion, and the revision changes on an edit, so either case rebuilds the
    // buffer.
    if (entry.gpu && entry.node.get() == &node && entry.revision == node.revision())
        return *entry.gpu;
    // A weak reference only observes the node; it never changes it.
    entry.node = const_cast<engine::MeshNode*>(&node);
    entry.revision = node.revision();
    entry.gpu = std::make_unique<GpuMesh>(m_gl, meshVertices(node.mesh()));
    ++m_meshUploads;
    return *entry.gpu;
}

const GpuMesh* MeshCache::shape(const engine::Node& node)
{
    if (const auto* mesh = node.as<engine::MeshNode>())
        return &this->mesh(*mesh);
    if (const auto* box = node.as<engine::BoxNode>())
        return &this->box(box->faces(), box->normalsInward());
    if (const auto* cylinder = node.as<engine::CylinderNode>())
        return &this->cylinder(cylinder->topRadius(), cylinder->bottomRadius(), cylinder->slices(), cylinder->stacks());
    if (node.as<engine::PlaneNode>())
        return &quad();
    if (node.as<engine::SphereNode>())
        return &sphere();
    return nullptr;
}

const GpuMesh& MeshCache::box(engine::BoxFaces faces, bool normalsInward)
{
    // Keyed by the face flags as an integer together with the inward flag, so each combination is
    // built once.
    auto& gpu = m_boxes[{int(faces.toInt()), normalsInward}];
    if (!gpu)
        gpu = std::make_unique<GpuMesh>(m_gl, boxVertices(faces, normalsInward));
    return *gpu;
}

const GpuMesh& MeshCache::cylinder(float topRadius, float bottomRadius, int slices, int stacks)
{
    // The radii are keys as exact floats, so radii that differ in any bit get buffers of their
    // own.
    auto& gpu = m_cylinders[{topRadius, bottomRadius, slices, stacks}];
    if (!gpu)
        gpu = std::make_unique<GpuMesh>(m_gl, cylinderVertices(topRadius, bottomRadius, slices, stacks));
    return *gpu;
}

const GpuMesh& MeshCache::sphere()
{
    if (!m_sphere)
        m_sphere = std::make_unique<GpuMesh>(m_gl, sphereVertices(kSphereSlices, kSphereStacks));
    return *m_sphere;
}

const GpuMesh& MeshCache::quad()
{
    if (!m_quad)
        m_quad = std::make_unique<GpuMesh>(m_gl, quadVertices());
    return *m_quad;
}

void MeshCache::releaseDeleted()
{
    // Erasing destroys the GpuMesh objects, which delete their GL buffers, so the context must be
    // current here.
    std::erase_if(m_meshes, [](const auto& item) { return !item.second.node; });
}

} // namespace duxo::render
