#include "collision.h"

#include "meshnode.h"

#include <QMatrix4x4>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace duxo::engine {

namespace {

// Centimetres. Faces that lie exactly on each other must count as touching although the
// placements that put them there were rounded to floats.
constexpr float kTouch = 1e-3f;

// A box or a triangle in the root frame, described for the separating-axis test: its corners,
// the normals of its faces and the directions of its edges.
struct Convex {
    std::array<QVector3D, 8> points;
    int pointCount = 0;
    std::array<QVector3D, 4> normals;
    int normalCount = 0;
    std::array<QVector3D, 3> edges; // unit vectors
};

QVector3D cross(const QVector3D& a, const QVector3D& b)
{
    return QVector3D::crossProduct(a, b);
}

float dot(const QVector3D& a, const QVector3D& b)
{
    return QVector3D::dotProduct(a, b);
}

QVector3D corner(const Extents& box, int index)
{
    return {(index & 1) ? box.max.x() : box.min.x(), (index & 2) ? box.max.y() : box.min.y(),
            (index & 4) ? box.max.z() : box.min.z()};
}

Extents transformed(const Extents& box, const QMatrix4x4& matrix)
{
    Extents result;
    if (box.empty)
        return result;
    for (int i = 0; i < 8; ++i)
        result.add(matrix.map(corner(box, i)));
    return result;
}

// The box placed by matrix. Faces and edges follow the matrix axes, so a box that is flat along
// one of them still has all its face normals.
Convex boxConvex(const Extents& box, const QMatrix4x4& matrix)
{
    Convex convex;
    for (int i = 0; i < 8; ++i)
        convex.points[size_t(i)] = matrix.map(corner(box, i));
    convex.pointCount = 8;
    const QVector3D x = matrix.mapVector({1.0f, 0.0f, 0.0f});
    const QVector3D y = matrix.mapVector({0.0f, 1.0f, 0.0f});
    const QVector3D z = matrix.mapVector({0.0f, 0.0f, 1.0f});
    convex.normals = {cross(y, z), cross(z, x), cross(x, y)};
    convex.normalCount = 3;
    convex.edges = {x.normalized(), y.normalized(), z.normalized()};
    return convex;
}

// A triangle as a flat solid: besides its plane, the planes standing on its edges separate it
// from a triangle lying in the same plane.
std::optional<Convex> triangleConvex(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    const QVector3D normal = cross(b - a, c - a);
    if (normal.lengthSquared() == 0.0f)
        return std::nullopt;
    Convex convex;
    convex.points = {a, b, c};
    convex.pointCount = 3;
    const QVector3D ab = b - a, bc = c - b, ca = a - c;
    convex.normals = {normal, cross(normal, ab), cross(normal, bc), cross(normal, ca)};
    convex.normalCount = 4;
    convex.edges = {ab.normalized(), bc.normalized(), ca.normalized()};
    return convex;
}

std::pair<float, float> projected(const Convex& convex, const QVector3D& axis)
{
    float low = dot(convex.points[0], axis);
    float high = low;
    for (int i = 1; i < convex.pointCount; ++i) {
        const float d = dot(convex.points[size_t(i)], axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    return {low, high};
}

bool overlapAlong(QVector3D axis, const Convex& a, const Convex& b)
{
    const float length = axis.length();
    if (length < 1e-6f) // parallel edges span no axis
        return true;
    axis /= length;
    const auto [aLow, aHigh] = projected(a, axis);
    const auto [bLow, bHigh] = projected(b, axis);
    return aLow <= bHigh + kTouch && bLow <= aHigh + kTouch;
}

// Separating-axis test: two convex solids touch unless a face normal or a cross product of
// two edges separates them.
bool intersects(const Convex& a, const Convex& b)
{
    for (int i = 0; i < a.normalCount; ++i) {
        if (!overlapAlong(a.normals[size_t(i)], a, b))
            return false;
    }
    for (int i = 0; i < b.normalCount; ++i) {
        if (!overlapAlong(b.normals[size_t(i)], a, b))
            return false;
    }
    for (const QVector3D& ea : a.edges) {
        for (const QVector3D& eb : b.edges) {
            if (!overlapAlong(cross(ea, eb), a, b))
                return false;
        }
    }
    return true;
}

// The point of triangle abc nearest to p (by the triangle's Voronoi regions).
QVector3D closestOnTriangle(const QVector3D& p, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    const QVector3D ab = b - a, ac = c - a, ap = p - a;
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const QVector3D bp = p - b;
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const QVector3D cp = p - c;
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

bool boxesOverlap(const Extents& a, const Extents& b)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] + kTouch < b.min[axis] || b.max[axis] + kTouch < a.min[axis])
            return false;
    }
    return true;
}

enum class Solid { Sphere, Box, Triangles };

struct Member {
    Node* node = nullptr;
    Solid solid = Solid::Box;
    int group = 0;
    QMatrix4x4 absolute;
    Extents box;   // own frame
    Extents bound; // root frame, axis-aligned
    // Faces members that are meshes, in the root frame; made when a pair first needs them.
    std::optional<std::vector<std::pair<Convex, Extents>>> triangles;

    QVector3D position() const { return absolute.column(3).toVector3D(); }
    float radius() const { return absolute.mapVector(box.size() / 2.0f).length(); }
};

const CollisionBehaviour* behaviourFor(const Node& node, int set)
{
    for (const CollisionBehaviour& behaviour : node.collisionBehaviours()) {
        if (behaviour.set == set)
            return &behaviour;
    }
    return nullptr;
}

bool hasFaces(const Node& node)
{
    const auto* mesh = node.as<MeshNode>();
    return mesh
           && std::any_of(mesh->mesh().begin(), mesh->mesh().end(),
                          [](const MeshObject& object) { return !object.faces.empty(); });
}

Solid solidOf(const Node& node, CollisionShape shape)
{
    switch (shape) {
    case CollisionShape::Sphere:
        return Solid::Sphere;
    case CollisionShape::Faces:
        return hasFaces(node) ? Solid::Triangles : Solid::Box;
    case CollisionShape::Box:
        break;
    }
    return Solid::Box;
}

// Adds the extents of the node and its descendants, mapped by toFrame from the node's frame.
void addSubtreeExtents(const Node& node, const QMatrix4x4& toFrame, Extents& box)
{
    box.add(transformed(node.localExtents(), toFrame));
    for (const auto& child : node.children())
        addSubtreeExtents(*child, toFrame * child->localMatrix(), box);
}

void collect(Node& node, const QMatrix4x4& parentAbsolute, int set, std::vector<Member>& members)
{
    const CollisionBehaviour* behaviour = behaviourFor(node, set);
    const bool isMember = behaviour && behaviour->group >= 0;
    if (!isMember && node.childCount() == 0) // most nodes: parts, labels, poles of other sets
        return;
    const QMatrix4x4 absolute = parentAbsolute * node.localMatrix();
    if (isMember) {
        Member member;
        addSubtreeExtents(node, QMatrix4x4(), member.box);
        if (!member.box.empty && member.box.min.z() < member.box.max.z()) {
            member.node = &node;
            member.solid = solidOf(node, behaviour->shape);
            member.group = behaviour->group;
            member.absolute = absolute;
            member.bound = transformed(member.box, absolute);
            members.push_back(std::move(member));
        }
    }
    for (const auto& child : node.children())
        collect(*child, absolute, set, members);
}

const std::vector<std::pair<Convex, Extents>>& trianglesOf(Member& member)
{
    if (member.triangles)
        return *member.triangles;
    member.triangles.emplace();
    for (const MeshObject& object : member.node->as<MeshNode>()->mesh()) {
        const size_t count = object.vertices.size();
        for (const auto& face : object.faces) {
            if (face[0] >= count || face[1] >= count || face[2] >= count)
                continue;
            const QVector3D a = member.absolute.map(object.vertices[face[0]]);
            const QVector3D b = member.absolute.map(object.vertices[face[1]]);
            const QVector3D c = member.absolute.map(object.vertices[face[2]]);
            if (const std::optional<Convex> triangle = triangleConvex(a, b, c)) {
                Extents bound;
                bound.add(a);
                bound.add(b);
                bound.add(c);
                member.triangles->emplace_back(*triangle, bound);
            }
        }
    }
    return *member.triangles;
}

bool sphereSphere(const Member& a, const Member& b)
{
    return (a.position() - b.position()).length() <= a.radius() + b.radius() + kTouch;
}

bool sphereBox(const Member& sphere, const Member& box)
{
    bool invertible = false;
    const QMatrix4x4 toBox = box.absolute.inverted(&invertible);
    if (!invertible) // a box scaled to nothing: only its bounds are known
        return true;
    const QVector3D centre = sphere.position();
    const QVector3D local = toBox.map(centre);
    QVector3D nearest;
    for (int axis = 0; axis < 3; ++axis)
        nearest[axis] = std::clamp(local[axis], box.box.min[axis], box.box.max[axis]);
    return (box.absolute.map(nearest) - centre).length() <= sphere.radius() + kTouch;
}

bool sphereTriangles(const Member& sphere, Member& mesh)
{
    const QVector3D centre = sphere.position();
    const float radius = sphere.radius() + kTouch;
    for (const auto& [triangle, bound] : trianglesOf(mesh)) {
        const QVector3D& a = triangle.points[0];
        if ((closestOnTriangle(centre, a, triangle.points[1], triangle.points[2]) - centre).length() <= radius)
            return true;
    }
    return false;
}

bool convexTriangles(const Convex& convex, const Extents& convexBound, Member& mesh)
{
    for (const auto& [triangle, bound] : trianglesOf(mesh)) {
        if (boxesOverlap(bound, convexBound) && intersects(convex, triangle))
            return true;
    }
    return false;
}

bool trianglesTriangles(Member& a, Member& b)
{
    for (const auto& [triangle, bound] : trianglesOf(a)) {
        if (boxesOverlap(bound, b.bound) && convexTriangles(triangle, bound, b))
            return true;
    }
    return false;
}

bool touching(Member& a, Member& b)
{
    if (a.solid > b.solid)
        return touching(b, a);
    switch (a.solid) {
    case Solid::Sphere:
        switch (b.solid) {
        case Solid::Sphere:
            return sphereSphere(a, b);
        case Solid::Box:
            return sphereBox(a, b);
        case Solid::Triangles:
            return sphereTriangles(a, b);
        }
        break;
    case Solid::Box:
        if (b.solid == Solid::Box)
            return intersects(boxConvex(a.box, a.absolute), boxConvex(b.box, b.absolute));
        return convexTriangles(boxConvex(a.box, a.absolute), a.bound, b);
    case Solid::Triangles:
        return trianglesTriangles(a, b);
    }
    return false;
}

// The axis along which the members' centres are spread widest: sweeping along it keeps the
// list of boxes open at the same time short (a row of articles along one wall all overlap
// across the wall).
int sweepAxis(const std::vector<Member>& members)
{
    QVector3D sum, sumOfSquares;
    for (const Member& member : members) {
        const QVector3D centre = member.bound.centre();
        sum += centre;
        sumOfSquares += centre * centre;
    }
    const float n = float(members.size());
    const QVector3D spread = sumOfSquares / n - (sum / n) * (sum / n);
    if (spread.x() >= spread.y() && spread.x() >= spread.z())
        return 0;
    return spread.y() >= spread.z() ? 1 : 2;
}

// Pairs (i, j), i < j, of members whose bounds overlap and whose groups let them meet, by
// sort and sweep.
std::vector<std::pair<int, int>> candidatePairs(const std::vector<Member>& members)
{
    const int axis = sweepAxis(members);
    std::vector<int> order(members.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return members[size_t(a)].bound.min[axis] < members[size_t(b)].bound.min[axis];
    });

    std::vector<std::pair<int, int>> pairs;
    std::vector<int> open;
    for (const int i : order) {
        const Member& member = members[size_t(i)];
        const float start = member.bound.min[axis];
        std::erase_if(open, [&](int j) { return members[size_t(j)].bound.max[axis] + kTouch < start; });
        for (const int j : open) {
            const Member& other = members[size_t(j)];
            const bool sameGroup = member.group != 0 && member.group == other.group;
            if (!sameGroup && boxesOverlap(member.bound, other.bound))
                pairs.emplace_back(std::min(i, j), std::max(i, j));
        }
        open.push_back(i);
    }
    return pairs;
}

} // namespace

void checkCollisions(Node& root, int set, const CollisionHandler& handler)
{
    std::vector<Member> members;
    collect(root, root.parentAbsoluteMatrix(), set, members);
    if (members.size() < 2)
        return;

    // Members were collected in tree order; reporting in that order keeps checks repeatable.
    std::vector<std::pair<int, int>> candidates = candidatePairs(members);
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::pair<NodeRef, NodeRef>> touchingPairs;
    for (const auto& [i, j] : candidates) {
        Member& a = members[size_t(i)];
        Member& b = members[size_t(j)];
        if (touching(a, b))
            touchingPairs.emplace_back(a.node, b.node);
    }

    for (const auto& [first, second] : touchingPairs) {
        Node* a = first.get();
        Node* b = second.get();
        if (a && b)
            handler(*a, *b);
    }
}

} // namespace duxo::engine
