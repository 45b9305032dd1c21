/*
 * A MeshNode keeps its mesh behind a shared pointer to const. The pointer is never null, because a
 * node without a mesh points at one shared empty mesh. Setting a mesh by value makes it the node's
 * own, and setting a shared pointer marks it as borrowed. editMesh copies a borrowed mesh before
 * handing out a mutable reference. Every change bumps the revision, which keys lazily rebuilt
 * per-object and total extents.
 */
#include "meshnode.h"

namespace duxo::engine {

namespace {

// One empty mesh shared by all nodes, so m_mesh can be dereferenced without a null check.
const std::shared_ptr<const MeshData>& noMesh()
{
    static const std::shared_ptr<const MeshData> empty = std::make_shared<const MeshData>();
    return empty;
}

} // namespace

MeshNode::MeshNode(const QString& name)
    : Node(NodeKind::Mesh, name)
    , m_mesh(noMesh())
{
}

void MeshNode::setMesh(MeshData mesh)
{
    m_mesh = std::make_shared<const MeshData>(std::move(mesh));
    m_ownMesh = true;
    ++m_revision;
}

void MeshNode::setMesh(std::shared_ptr<const MeshData> mesh)
{
    m_mesh = mesh ? std::move(mesh) : noMesh();
    m_ownMesh = false;
    ++m_revision;
}

MeshData& MeshNode::editMesh()
{
    // Copy on write: only the first edit of a borrowed mesh copies it, and later edits reuse that
    // copy.
    if (!m_ownMesh) {
        m_mesh = std::make_shared<const MeshData>(*m_mesh);
        m_ownMesh = true;
    }
    ++m_revision;
    // Made by this node and shared with no other: changing it in place changes this node alone.
    return const_cast<MeshData&>(*m_mesh);
}

int MeshNode::indexOfObject(const QString& name) const
{
    for (size_t i = 0; i < m_mesh->size(); ++i) {
        if ((*m_mesh)[i].name == name)
            return int(i);
    }
    return -1;
}

void MeshNode::refreshExtents() const
{
    // m_extentsRevision starts at all ones, so the first call always rebuilds.
    if (m_extentsRevision == m_revision)
        return;
    m_objectExtents.clear();
    m_extents = {};
    // Each object's extents are kept by index for objectExtents and merged into the total.
    for (const MeshObject& object : *m_mesh) {
        m_objectExtents.push_back(extentsOf(object));
        m_extents.add(m_objectExtents.back());
    }
    m_extentsRevision = m_revision;
}

Extents MeshNode::localExtents() const
{
    refreshExtents();
    return m_extents;
}

Extents MeshNode::objectExtents(int index) const
{
    if (index < 0 || index >= objectCount())
        return {};
    refreshExtents();
    return m_objectExtents[size_t(index)];
}

} // namespace duxo::engine
