#include "meshnode.h"

namespace duxo::engine {

MeshNode::MeshNode(const QString& name)
    : Node(NodeKind::Mesh, name)
{
}

void MeshNode::setMesh(MeshData mesh)
{
    m_mesh = std::move(mesh);
    ++m_revision;
}

MeshData& MeshNode::editMesh()
{
    ++m_revision;
    return m_mesh;
}

int MeshNode::indexOfObject(const QString& name) const
{
    for (size_t i = 0; i < m_mesh.size(); ++i) {
        if (m_mesh[i].name == name)
            return int(i);
    }
    return -1;
}

void MeshNode::refreshExtents() const
{
    if (m_extentsRevision == m_revision)
        return;
    m_objectExtents.clear();
    m_extents = {};
    for (const MeshObject& object : m_mesh) {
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
