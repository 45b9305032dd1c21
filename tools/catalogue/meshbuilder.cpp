/*
 * Collects geometry into named objects of one mesh. object() finds or appends an object by name,
 * so repeated calls with the same name extend one object. Shapes are built from quads split into
 * two triangles and from cylinder strips. Texture coordinates come from positions divided by 100,
 * so textures tile by size instead of stretching across each face.
 */
#include "meshbuilder.h"

#include <cmath>

namespace duxo::tools {

using engine::MeshObject;

// Linear search by name; the returned reference stays valid only until a new name is appended to
// m_mesh.
MeshObject& MeshBuilder::object(const QString& name)
{
    for (MeshObject& o : m_mesh)
        if (o.name == name)
            return o;
    m_mesh.push_back(MeshObject{name, {}, {}, {}, true});
    return m_mesh.back();
}

void MeshBuilder::quad(MeshObject& o, const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
                       int uAxis, int vAxis)
{
    // New vertices start at base; with 4 vertices already present, the quad uses indices 4 to 7
    // and the triangles (4,5,6) and (4,6,7). uAxis and vAxis pick coordinate components, with 0
    // for x, 1 for y and 2 for z.
    const auto base = std::uint32_t(o.vertices.size());
    for (const QVector3D& p : {a, b, c, d}) {
        o.vertices.push_back(p);
        o.texCoords.emplace_back(p[uAxis] / 100.0f, p[vAxis] / 100.0f);
    }
    o.faces.push_back({base, base + 1, base + 2});
    o.faces.push_back({base, base + 2, base + 3});
}

// n is the minimum corner and x the maximum. vh takes the faces at minimum and maximum y, lr those
// at x, and ou the top and bottom in z. An empty name skips that pair, and each pair lists its
// corners in reverse order so opposite faces wind oppositely.
void MeshBuilder::box(const QVector3D& n, const QVector3D& x, const QString& lr, const QString& vh, const QString& ou)
{
    if (!vh.isEmpty()) {
        MeshObject& o = object(vh);
        quad(o, {n.x(), n.y(), n.z()}, {x.x(), n.y(), n.z()}, {x.x(), n.y(), x.z()}, {n.x(), n.y(), x.z()}, 0, 2);
        quad(o, {x.x(), x.y(), n.z()}, {n.x(), x.y(), n.z()}, {n.x(), x.y(), x.z()}, {x.x(), x.y(), x.z()}, 0, 2);
    }
    if (!lr.isEmpty()) {
        MeshObject& o = object(lr);
        quad(o, {n.x(), x.y(), n.z()}, {n.x(), n.y(), n.z()}, {n.x(), n.y(), x.z()}, {n.x(), x.y(), x.z()}, 1, 2);
        quad(o, {x.x(), n.y(), n.z()}, {x.x(), x.y(), n.z()}, {x.x(), x.y(), x.z()}, {x.x(), n.y(), x.z()}, 1, 2);
    }
    if (!ou.isEmpty()) {
        MeshObject& o = object(ou);
        quad(o, {n.x(), n.y(), x.z()}, {x.x(), n.y(), x.z()}, {x.x(), x.y(), x.z()}, {n.x(), x.y(), x.z()}, 0, 1);
        quad(o, {n.x(), x.y(), n.z()}, {x.x(), x.y(), n.z()}, {x.x(), n.y(), n.z()}, {n.x(), n.y(), n.z()}, 0, 1);
    }
}

void MeshBuilder::cylinder(const QString& name, const QVector3D& base, double radius, double height, int sides)
{
    MeshObject& o = object(name);
    const auto first = std::uint32_t(o.vertices.size());
    // Uses sides+1 vertex pairs, so the seam repeats a position with u 0 and u 1. Bottom and top
    // alternate, so pair i sits at first+2i and first+2i+1.
    for (int i = 0; i <= sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        const QVector3D r(float(radius * std::cos(a)), float(radius * std::sin(a)), 0);
        o.vertices.push_back(base + r);
        o.vertices.push_back(base + r + QVector3D(0, 0, float(height)));
        o.texCoords.emplace_back(float(i) / sides, 0.0f);
        o.texCoords.emplace_back(float(i) / sides, float(height / 100.0));
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = first + 2 * i;
        o.faces.push_back({a, a + 2, a + 3});
        o.faces.push_back({a, a + 3, a + 1});
    }
    // Only the top is capped, as a fan around one centre vertex. With 4 sides: 10 ring vertices, 8
    // side triangles, the centre at first+10 and 4 cap triangles.
    const auto top = std::uint32_t(o.vertices.size());
    o.vertices.push_back(base + QVector3D(0, 0, float(height)));
    o.texCoords.emplace_back(0.5f, 0.5f);
    for (int i = 0; i < sides; ++i)
        o.faces.push_back({top, first + 2 * i + 1, first + 2 * i + 3});
}

// Runs along +x from start with its ring in the y–z plane and has no caps; the winding differs
// from cylinder() to match that orientation.
void MeshBuilder::cylinderX(const QString& name, const QVector3D& start, double radius, double length, int sides)
{
    MeshObject& o = object(name);
    const auto first = std::uint32_t(o.vertices.size());
    for (int i = 0; i <= sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        const QVector3D r(0, float(radius * std::cos(a)), float(radius * std::sin(a)));
        o.vertices.push_back(start + r);
        o.vertices.push_back(start + r + QVector3D(float(length), 0, 0));
        o.texCoords.emplace_back(float(i) / sides, 0.0f);
        o.texCoords.emplace_back(float(i) / sides, float(length / 100.0));
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = first + 2 * i;
        o.faces.push_back({a, a + 1, a + 3});
        o.faces.push_back({a, a + 3, a + 2});
    }
}

// A flat quad in the x–z plane at depth y, with u taken from x and v from z.
void MeshBuilder::frontQuad(const QString& name, double x0, double x1, double z0, double z1, double y)
{
    MeshObject& o = object(name);
    const auto fy = float(y);
    quad(o, {float(x0), fy, float(z0)}, {float(x1), fy, float(z0)}, {float(x1), fy, float(z1)}, {float(x0), fy, float(z1)},
         0, 2);
}

} // namespace duxo::tools
