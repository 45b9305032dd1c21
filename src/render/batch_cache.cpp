/*
 * Keeps one merged GPU mesh for each surface group root and rebuilds it only when the members'
 * keys differ. batch() computes a key for each member into a reused scratch vector and compares it
 * member by member with the stored key. On a mismatch it swaps the new key in and calls build(),
 * which orders the members by material, layer and shadow casting and uploads their transformed
 * vertices with a range per member. releaseDeleted() drops entries whose root reference has become
 * null.
 */
#include "batch_cache.h"

#include "geometry.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace duxo::render {

BatchCache::BatchCache(QOpenGLFunctions_3_3_Core& gl)
    : m_gl(gl)
{
}

BatchCache::~BatchCache() = default;

BatchCache::MemberKey BatchCache::keyOf(const SurfaceGroup::Member& member)
{
    const Surface& s = member.surface;
    const engine::Node& node = *s.node;
    MemberKey key;
    // A weak reference only observes the node; it never changes it.
    key.node = const_cast<engine::Node*>(&node);
    key.kind = node.kind();
    if (const auto* mesh = node.as<engine::MeshNode>()) {
        key.meshRevision = mesh->revision();
    } else if (const auto* box = node.as<engine::BoxNode>()) {
        // The box's face flags with inward normals OR'd in as 0x100, so changing either changes
        // the key.
        key.shapeFlags = int(box->faces().toInt()) | (box->normalsInward() ? 0x100 : 0);
    } else if (const auto* cylinder = node.as<engine::CylinderNode>()) {
        key.shapeFlags = cylinder->slices();
        key.shapeValues[0] = cylinder->topRadius();
        key.shapeValues[1] = cylinder->bottomRadius();
        key.shapeValues[2] = float(cylinder->stacks());
    }
    key.placement = member.relative;
    // The shape's scale is folded into the placement, so resizing a shape changes the key even
    // when its relative matrix stays the same.
    key.placement.scale(shapeScale(node));
    key.material = s.material;
    key.layer = s.layer;
    key.castsShadow = node.castsShadow();
    return key;
}

bool BatchCache::matches(const MemberKey& key, const MemberKey& other)
{
    // The non-null check matters: two deleted nodes would both read null and compare equal, so a
    // member whose node is gone never matches.
    return key.node.get() == other.node.get() && key.node.get() && key.kind == other.kind
           && key.meshRevision == other.meshRevision && key.shapeFlags == other.shapeFlags
           && std::equal(std::begin(key.shapeValues), std::end(key.shapeValues), std::begin(other.shapeValues))
           && key.placement == other.placement && key.material == other.material && key.layer == other.layer
           && key.castsShadow == other.castsShadow;
}

const Batch& BatchCache::batch(const SurfaceGroup& group)
{
    m_key.clear();
    for (const SurfaceGroup::Member& member : group.members)
        m_key.push_back(keyOf(member));
    // operator[] makes an empty entry for a root not seen before; its null mesh makes the
    // comparison fail, so the entry is built.
    Entry& entry = m_entries[group.root];
    const bool same = entry.batch.mesh && entry.root.get() == group.root && entry.key.size() == m_key.size()
                      && std::equal(m_key.begin(), m_key.end(), entry.key.begin(), matches);
    if (!same) {
        entry.root = const_cast<engine::Node*>(group.root);
        // Swapping moves the new key into the entry without copying; m_key takes the old key's
        // storage and is cleared at the next lookup.
        std::swap(entry.key, m_key);
        build(group, entry);
    }
    return entry.batch;
}

void BatchCache::build(const SurfaceGroup& group, Entry& entry)
{
    // Members drawn alike next to each other, in child order among themselves.
    std::vector<int> order(group.members.size());
    std::iota(order.begin(), order.end(), 0);
    const auto drawnWith = [&](int i) {
        const MemberKey& k = entry.key[size_t(i)];
        return std::tuple(k.material, k.layer, k.castsShadow);
    };
    // A stable sort keeps child order among members with equal tuples: members 0 to 3 with
    // materials B, A, B, A end up ordered 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return drawnWith(a) < drawnWith(b); });

    Vertices vertices;
    entry.batch.ranges.clear();
    for (const int i : order) {
        const GLint first = GLint(vertices.size());
        appendTransformed(unitShapeVertices(*group.members[size_t(i)].surface.node), entry.key[size_t(i)].placement,
                          vertices);
        // A member that yields no vertices gets no range, so there may be fewer ranges than
        // members.
        if (GLint(vertices.size()) == first)
            continue;
        Batch::Range range{i, first, GLsizei(GLint(vertices.size()) - first), {}};
        for (auto v = vertices.begin() + first; v != vertices.end(); ++v)
            range.bounds.add(v->position);
        entry.batch.ranges.push_back(range);
    }
    entry.batch.mesh = std::make_unique<GpuMesh>(m_gl, vertices);
    ++m_builds;
}

void BatchCache::releaseDeleted()
{
    // Entries are erased only once the root reference reads null; a live root keeps its batch even
    // in frames that do not draw it.
    std::erase_if(m_entries, [](const auto& item) { return !item.second.root; });
}

} // namespace duxo::render
