#pragma once

#include "mesh.h"
#include "node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace duxo::engine {

// A node drawn from named mesh objects (the plan symbol of an article, a part, a container).
class MeshNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Mesh;
    explicit MeshNode(const QString& name = {});

    const MeshData& mesh() const { return *m_mesh; }
    void setMesh(MeshData mesh);
    // Shares a mesh with other nodes (the parsed meshes of the catalogue, one per record): every node
    // that shows it unchanged holds it once; the first edit gives a node its own copy.
    void setMesh(std::shared_ptr<const MeshData> mesh);
    // For changes in place (vertices, texture coordinates, visibility of objects). Counts as a
    // change: the revision moves on. Finish the edit before asking for extents again: they are
    // cached per revision.
    MeshData& editMesh();
    int objectCount() const { return int(m_mesh->size()); }
    int indexOfObject(const QString& name) const; // -1 when there is none

    // Bumped by every change of the mesh, so a renderer knows when to upload it again.
    std::uint64_t revision() const { return m_revision; }

    // Over all objects, hidden ones included.
    // Picking and collision ask for them on every pointer move, so they are cached per revision.
    Extents localExtents() const override;
    // Empty for an index out of range.
    Extents objectExtents(int index) const;

private:
    void refreshExtents() const;

    std::shared_ptr<const MeshData> m_mesh;
    // The mesh is this node's alone and may be changed in place.
    bool m_ownMesh = false;
    std::uint64_t m_revision = 0;
    mutable Extents m_extents;
    mutable std::vector<Extents> m_objectExtents;
    mutable std::uint64_t m_extentsRevision = ~std::uint64_t(0);
};

} // namespace duxo::engine
