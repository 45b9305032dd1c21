#pragma once

#include "gpu_mesh.h"

#include "engine/meshnode.h"
#include "engine/shapes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace duxo::render {

// GPU buffers of the scene's geometry. A mesh node's buffers are made when it is first drawn
// and again only when its revision moves on; they are freed once the node is deleted. The
// shapes of boxes, cylinders, spheres and planes are shared unit shapes that the node's
// matrix sizes.
class MeshCache {
public:
    explicit MeshCache(QOpenGLFunctions_3_3_Core& gl);
    ~MeshCache();

    // The buffers of a shape node (see isShapeNode()), sized by shapeScale(); null for other nodes.
    const GpuMesh* shape(const engine::Node& node);
    const GpuMesh& mesh(const engine::MeshNode& node);
    const GpuMesh& box(engine::BoxFaces faces, bool normalsInward);
    // Height 1; the node's matrix stretches it.
    const GpuMesh& cylinder(float topRadius, float bottomRadius, int slices, int stacks);
    const GpuMesh& sphere(); // radius 1
    const GpuMesh& quad();   // 1 × 1, facing +z

    // Frees the buffers of mesh nodes that no longer exist.
    void releaseDeleted();

    int meshUploads() const { return m_meshUploads; } // of mesh nodes, since the cache was made
    int cachedMeshes() const { return int(m_meshes.size()); }

private:
    struct MeshEntry {
        engine::NodeRef node; // empty once the node is deleted, even if its address is reused
        std::uint64_t revision = 0;
        std::unique_ptr<GpuMesh> gpu;
    };

    QOpenGLFunctions_3_3_Core& m_gl;
    std::unordered_map<const engine::MeshNode*, MeshEntry> m_meshes;
    std::map<std::pair<int, bool>, std::unique_ptr<GpuMesh>> m_boxes;
    std::map<std::tuple<float, float, int, int>, std::unique_ptr<GpuMesh>> m_cylinders;
    std::unique_ptr<GpuMesh> m_sphere;
    std::unique_ptr<GpuMesh> m_quad;
    int m_meshUploads = 0;
};

} // namespace duxo::render
