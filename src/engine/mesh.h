#pragma once

#include <QString>
#include <QVector2D>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

namespace duxo::engine {

// One named object of a mesh, in the coordinates of the file it came from
// (centimetres, z up in the article frame). Texture coordinates are per vertex,
// as 3DS stores them; an object without mapping has an empty list.
struct MeshObject {
    QString name;
    std::vector<QVector3D> vertices;
    std::vector<QVector2D> texCoords;
    std::vector<std::array<std::uint32_t, 3>> faces;
    bool visible = true;
};

using MeshData = std::vector<MeshObject>;

struct Extents {
    QVector3D min;
    QVector3D max;
    bool empty = true;

    void add(const QVector3D& p);
    void add(const Extents& other);
    QVector3D size() const { return empty ? QVector3D() : max - min; }
    QVector3D centre() const { return empty ? QVector3D() : (min + max) * 0.5f; }
};

Extents extentsOf(const MeshObject& object);
Extents extentsOf(const MeshData& mesh);

// A closed box from `min` to `max`, its faces turned outward, each face mapped once with the whole
// texture.
MeshObject boxObject(const QString& name, const QVector3D& min, const QVector3D& max);

} // namespace duxo::engine
