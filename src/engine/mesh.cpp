/*
 * Computes axis-aligned bounds of mesh objects and whole meshes, and builds textured boxes. An
 * Extents starts empty. Its first point sets both corners, and each later point widens min and max
 * per axis. Merging one Extents into another adds its two corners, so the result covers both.
 * boxObject gives each of the six faces four vertices of its own, each with a texture corner, and
 * splits each quad into two triangles: 24 vertices and 12 faces in all.
 */
#include "mesh.h"

#include <algorithm>

namespace duxo::engine {

void Extents::add(const QVector3D& p)
{
    // The first point sets both corners, so adding (1,2,3) to an empty Extents gives a zero-size
    // box at that point.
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
    // An empty Extents holds default corners at the origin, and adding them would wrongly stretch
    // the box to (0,0,0).
    if (other.empty)
        return;
    // The two corners are enough because min and max already bound every point of other.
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
    // An object without vertices yields an empty Extents, which add skips; an empty mesh returns
    // an empty Extents.
    for (const MeshObject& object : mesh)
        extents.add(extentsOf(object));
    return extents;
}

MeshObject boxObject(const QString& name, const QVector3D& min, const QVector3D& max)
{
    const float x0 = min.x(), y0 = min.y(), z0 = min.z();
    const float x1 = max.x(), y1 = max.y(), z1 = max.z();
    // Each face's corners counter-clockwise as seen from outside.
    const std::array<std::array<QVector3D, 4>, 6> faces{{
        {{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}},
        {{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
        {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
        {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
        {{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}},
        {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
    }};
    // Given in the same corner order as each face, so every face maps the full 0..1 texture
    // square.
    const std::array<QVector2D, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    MeshObject box;
    box.name = name;
    for (const auto& face : faces) {
        // Index of this face's first vertex: 0, 4, 8 and so on, since faces share no vertices and
        // each keeps its own texture coordinates.
        const auto first = std::uint32_t(box.vertices.size());
        for (std::size_t i = 0; i < face.size(); ++i) {
            box.vertices.push_back(face[i]);
            box.texCoords.push_back(corners[i]);
        }
        // Fan split that keeps the counter-clockwise order: for the first face, triangles (0,1,2)
        // and (0,2,3).
        box.faces.push_back({first, first + 1, first + 2});
        box.faces.push_back({first, first + 2, first + 3});
    }
    return box;
}

} // namespace duxo::engine
