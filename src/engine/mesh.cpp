#include "mesh.h"

#include <algorithm>

namespace duxo::engine {

void Extents::add(const QVector3D& p)
{
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = QVector3D(std::min(min.x(), p.x()), std::min(min.y(), p.y()), std::min(min.z(), p.z()));
    max = QVector3D(std::max(max.x(), p.x()), std::max(max.y(), p.y()), std::max(max.z(), p.z()));
}

void Extents::add(const Extents& other)
{
    if (other.empty)
        return;
    add(other.min);
    add(other.max);
}

Extents extentsOf(const MeshObject& object)
{
    Extents extents;
    for (const QVector3D& v : object.vertices)
        extents.add(v);
    return extents;
}

Extents extentsOf(const MeshData& mesh)
{
    Extents extents;
    for (const MeshObject& object : mesh)
        extents.add(extentsOf(object));
    return extents;
}

} // namespace duxo::engine
