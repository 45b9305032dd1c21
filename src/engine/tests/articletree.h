#pragma once

// Node trees shaped the way the planner builds them (room walls, the article container, articles
// with plan symbol, label, collision box, connection poles and part meshes), for the collision
// and picking tests and the engine bench.

#include "engine/nodes.h"

#include <QString>
#include <QVector3D>

#include <cstdint>

namespace duxo::engine::plantree {

struct ArticleSize {
    float width = 60.0f;
    float depth = 56.0f;
    float height = 85.0f;
};

// A closed box mesh filling x 0..width, y -depth..0, z 0..height (the article frame's body),
// each face split into divisions × divisions quads.
inline MeshObject bodyMesh(const QString& name, const ArticleSize& size, int divisions = 1)
{
    MeshObject object;
    object.name = name;
    const QVector3D low(0.0f, -size.depth, 0.0f), high(size.width, 0.0f, size.height);
    const auto at = [&](int axis, float t) { return low[axis] + (high[axis] - low[axis]) * t; };
    for (int normal = 0; normal < 3; ++normal) {
        const int u = (normal + 1) % 3, v = (normal + 2) % 3;
        for (const float side : {0.0f, 1.0f}) {
            const auto first = std::uint32_t(object.vertices.size());
            for (int j = 0; j <= divisions; ++j) {
                for (int i = 0; i <= divisions; ++i) {
                    QVector3D p;
                    p[normal] = at(normal, side);
                    p[u] = at(u, float(i) / float(divisions));
                    p[v] = at(v, float(j) / float(divisions));
                    object.vertices.push_back(p);
                }
            }
            const auto index = [&](int i, int j) { return first + std::uint32_t(j * (divisions + 1) + i); };
            for (int j = 0; j < divisions; ++j) {
                for (int i = 0; i < divisions; ++i) {
                    object.faces.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
                    object.faces.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
                }
            }
        }
    }
    return object;
}

// Gives a child of an article the orientation of the article container, so that its local y
// runs along the article's vertical axis.
inline void orientLikeContainer(Node& node)
{
    node.setDirection({0.0f, 1.0f, 0.0f});
    node.setUp({0.0f, 0.0f, -1.0f});
}

// The four walls of a room (15 cm thick, outside the room) with their collision memberships.
inline void addWalls(Node& parent, float width = 500.0f, float depth = 500.0f, float height = 250.0f)
{
    const auto wall = [&](const QString& name, QVector3D centre, QVector3D size, CollisionShape set3) {
        auto& box = parent.addNew<BoxNode>(name);
        box.setPosition(centre);
        box.setSize(size.x(), size.y(), size.z());
        box.setPickable(false);
        box.setCollisionBehaviours({{1, CollisionShape::Box, 0}, {2, CollisionShape::Box, 0}, {3, set3, 0}});
    };
    wall("cubeWANDLINKS", {-7.5f, height / 2, depth / 2}, {15.0f, height, depth}, CollisionShape::Box);
    wall("cubeWANDRECHTS", {width + 7.5f, height / 2, depth / 2}, {15.0f, height, depth}, CollisionShape::Box);
    wall("cubeWANDVORN", {width / 2, height / 2, -7.5f}, {width, height, 15.0f}, CollisionShape::Box);
    wall("cubeWANDHINTEN", {width / 2, height / 2, depth + 7.5f}, {width, height, 15.0f}, CollisionShape::Faces);
}

// freeformARTIKEL: its frame is article space (a = room X, b = -room Z, c = room Y).
inline MeshNode& addContainer(Node& parent)
{
    auto& container = parent.addNew<MeshNode>("freeformARTIKEL");
    orientLikeContainer(container);
    return container;
}

struct ArticleOptions {
    float roll = 0.0f;
    ArticleSize size = {};
    bool middlePole = false;
    int parts = 0;
    int partDivisions = 1; // of each face of a part mesh
};

// An article at plan (x, y, z) as it stands in the planning view: plan symbol shown, parts and
// poles hidden.
inline MeshNode& addArticle(Node& container, const QString& name, QVector3D plan, const ArticleOptions& options = {})
{
    const ArticleSize& size = options.size;
    auto& article = container.addNew<MeshNode>(name);
    article.setPosition({plan.x(), -plan.y(), plan.z()});
    article.setRollAngle(options.roll);
    article.setMesh({bodyMesh("PLAN", {size.width, size.depth, 1.0f})});

    auto& label = article.addNew<FlatTextNode>("neuARTIKELTEXT");
    label.setText(name);
    label.setPosition({3.0f, -size.depth + 10.0f, 8000.0f});
    label.setPickable(false);

    auto& colbox = article.addNew<BoxNode>("COLBOX");
    orientLikeContainer(colbox);
    colbox.setPosition({size.width / 2, -size.depth / 2, size.height / 2});
    colbox.setSize(size.width - 0.3f, size.height - 0.3f, size.depth - 0.3f);
    colbox.setVisible(false);
    colbox.setCollisionBehaviours({{1, CollisionShape::Box, 1}, {3, CollisionShape::Box, 1}});

    auto& uvm = article.addNew<BoxNode>("UVM");
    uvm.setPosition({size.width / 2, -size.depth, 0.0f});
    uvm.setVisible(false);

    const auto pole = [&](const QString& poleName, QVector3D position) {
        auto& cylinder = article.addNew<CylinderNode>(poleName);
        orientLikeContainer(cylinder);
        cylinder.setPosition(position);
        cylinder.setRadius(2.0f);
        cylinder.setHeight(2000.0f);
        cylinder.setSlices(4);
        cylinder.setStacks(1);
        cylinder.setVisible(false);
        cylinder.setCollisionBehaviours({{2, CollisionShape::Sphere, 0}});
    };
    pole("ANSCHLUSSUHL", {0.0f, 0.0f, 0.0f});
    pole("ANSCHLUSSUHR", {size.width, 0.0f, 0.0f});
    if (options.middlePole)
        pole("ANSCHLUSSUHM", {size.width / 2, 0.0f, 0.0f});

    for (int i = 0; i < options.parts; ++i) {
        auto& part = article.addNew<MeshNode>(QStringLiteral("K_PART%1").arg(i));
        part.setMesh({bodyMesh("K_BODY", size, options.partDivisions)});
        part.setVisible(false);
    }
    return article;
}

} // namespace duxo::engine::plantree
