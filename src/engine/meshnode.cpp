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

Extents MeshNode::objectExtents(int index) const
{
    if (index < 0 || index >= objectCount())
        return {};
    return extentsOf(m_mesh[size_t(index)]);
}

} // namespace duxo::engine
