#pragma once

#include "draw_list.h"
#include "gpu_mesh.h"

#include <QMatrix4x4>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace duxo::render {

// The shape nodes of one surface group merged into one vertex buffer in the group root's frame,
// ordered by what they are drawn with (material, layer, casting shadows), so that the members drawn
// alike lie next to each other and draw in one call. Whether they receive shadows and projected
// pictures comes from above the group and is the same for all of them.
struct Batch {
    struct Range {
        int member = 0; // of the group
        GLint first = 0;
        GLsizei count = 0;
        engine::Extents bounds; // in the root's frame
    };
    std::unique_ptr<GpuMesh> mesh;
    std::vector<Range> ranges; // in buffer order; members without vertices have none
};

// The batches of the scene's surface groups. A group's batch is made when the group is first
// drawn and again only when one of its members changed: another node, another shape or mesh
// revision, another place in the group, another material; moving the group as a whole, showing or
// hiding members, changing a material's colours and pictures and switching the shadows or the
// projected pictures on or off leave it as it is. Batches are freed once their root node is deleted.
class BatchCache {
public:
    explicit BatchCache(QOpenGLFunctions_3_3_Core& gl);
    ~BatchCache(); // with the context current

    const Batch& batch(const SurfaceGroup& group);
    void releaseDeleted();

    int builds() const { return m_builds; } // since the cache was made
    int count() const { return int(m_entries.size()); }

private:
    // What a member's vertices and their place in the buffer depend on.
    struct MemberKey {
        engine::NodeRef node; // compared by what it refers to: a deleted node matches nothing
        engine::NodeKind kind = engine::NodeKind::Dummy;
        std::uint64_t meshRevision = 0;
        // Box faces and inward normals, cylinder radii and divisions.
        int shapeFlags = 0;
        float shapeValues[4] = {};
        QMatrix4x4 placement; // relative matrix with the shape's scale
        const engine::Material* material = nullptr;
        const engine::Material* layer = nullptr;
        bool castsShadow = false;
    };
    struct Entry {
        engine::NodeRef root;
        std::vector<MemberKey> key;
        Batch batch;
    };

    static MemberKey keyOf(const SurfaceGroup::Member& member);
    static bool matches(const MemberKey& key, const MemberKey& other);
    void build(const SurfaceGroup& group, Entry& entry);

    QOpenGLFunctions_3_3_Core& m_gl;
    std::unordered_map<const engine::Node*, Entry> m_entries;
    std::vector<MemberKey> m_key; // of the group being looked up
    int m_builds = 0;
};

} // namespace duxo::render
