#pragma once

#include <engine/mesh.h>

#include <QString>

namespace duxo::tools {

// Appends primitives to mesh objects; texture coordinates are planar, one repeat per 100 cm,
// so a model built at the nominal 100 cm maps its texture exactly once.
class MeshBuilder {
public:
    explicit MeshBuilder(engine::MeshData& mesh) : m_mesh(mesh) {}

    engine::MeshObject& object(const QString& name);

    // Axis-aligned box; its faces go to the objects named for the faces' direction
    // (left/right, front/back, top/bottom). An empty name drops those faces.
    void box(const QVector3D& min, const QVector3D& max, const QString& lr, const QString& vh, const QString& ou);
    void box(const QString& name, const QVector3D& min, const QVector3D& max) { box(min, max, name, name, name); }
    // Upright cylinder (axis along z) or lying along x.
    void cylinder(const QString& name, const QVector3D& base, double radius, double height, int sides = 12);
    void cylinderX(const QString& name, const QVector3D& start, double radius, double length, int sides = 10);
    // Flat quad facing -y (toward the front) at depth y, spanning x0..x1, z0..z1.
    void frontQuad(const QString& name, double x0, double x1, double z0, double z1, double y);

private:
    void quad(engine::MeshObject& o, const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
              int uAxis, int vAxis);
    engine::MeshData& m_mesh;
};

} // namespace duxo::tools
