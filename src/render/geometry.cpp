/*
 * Builds the unindexed triangle lists the renderer uploads and places them in a scene. Mesh
 * objects get normals that are smoothed across gentle edges and kept sharp at creases. Boxes,
 * cylinders, spheres and quads are built at unit size, for shapeScale() and the node's matrix to
 * size. appendTransformed() maps vertices by a model matrix, carries normals by the cofactor
 * matrix and rewinds triangles that the matrix mirrors. The remaining functions test axis-aligned
 * bounds against the clip volume, a projector's picture and the eye, and bound the pixels a
 * polygon may cover. Each triangle owns its three corners, so one point can carry different
 * normals on different faces.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace duxo::render {

namespace {

// Faces meeting at a sharper angle than this keep separate normals along their common edge.
const float kCosCrease = std::cos(45.0f * std::numbers::pi_v<float> / 180.0f);

// A full turn, which maps the 0..1 fraction of a slice to an angle for cylinder rings and sphere
// longitudes.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Works in three passes: face normals; then an adjacency list from each vertex to the drawable
// faces that use it; then, for each corner of each drawable face, the sum of the neighbouring face
// normals within the crease angle of that face's own. Corners are emitted in face order, so the
// output holds three vertices per kept face.
void appendObject(const engine::MeshObject& object, Vertices& out)
{
    const auto& points = object.vertices;
    const std::size_t count = points.size();

    // Face normals, scaled by twice the face area so that large faces weigh more where normals
    // are shared; faces that cannot be drawn get none and are skipped below.
    std::vector<QVector3D> faceNormals(object.faces.size());
    for (std::size_t f = 0; f < object.faces.size(); ++f) {
        const auto& face = object.faces[f];
        // A face that names a vertex past the end keeps a null normal. The null checks in the
        // later passes then keep its indices away from points, firstFace and facesAround.
        if (face[0] >= count || face[1] >= count || face[2] >= count)
            continue;
        faceNormals[f] = QVector3D::crossProduct(points[face[1]] - points[face[0]], points[face[2]] - points[face[0]]);
    }

    // The faces around each vertex, as offsets into one array.
    std::vector<std::uint32_t> firstFace(count + 1, 0);
    for (std::size_t f = 0; f < object.faces.size(); ++f) {
        if (faceNormals[f].isNull())
            continue;
        for (const std::uint32_t v : object.faces[f])
            ++firstFace[v + 1];
    }
    for (std::size_t v = 0; v < count; ++v)
        firstFace[v + 1] += firstFace[v];
    std::vector<std::uint32_t> facesAround(firstFace[count]);
    // Each vertex's write cursor starts at its first slot and moves on as faces are written, so
    // facesAround ends up grouped by vertex, in rising face order.
    std::vector<std::uint32_t> filled(firstFace.begin(), firstFace.end() - 1);
    for (std::size_t f = 0; f < object.faces.size(); ++f) {
        if (faceNormals[f].isNull())
            continue;
        for (const std::uint32_t v : object.faces[f])
            facesAround[filled[v]++] = std::uint32_t(f);
    }

    for (std::size_t f = 0; f < object.faces.size(); ++f) {
        if (faceNormals[f].isNull())
            continue;
        // The angle test compares unit normals, but the unscaled normals are added, so larger
        // faces pull the shared normal harder. The face itself is among the faces around each of
        // its corners and passes with a dot of 1, so its own normal always enters the sum.
        const QVector3D own = faceNormals[f].normalized();
        for (const std::uint32_t v : object.faces[f]) {
            QVector3D normal;
            for (std::uint32_t i = firstFace[v]; i < firstFace[v + 1]; ++i) {
                const QVector3D& other = faceNormals[facesAround[i]];
                if (QVector3D::dotProduct(own, other.normalized()) >= kCosCrease)
                    normal += other;
            }
            // Texture coordinates are looked up by vertex index, so a list shorter than the
            // vertices leaves the rest at (0, 0).
            const QVector2D texCoord = v < object.texCoords.size() ? object.texCoords[v] : QVector2D();
            out.push_back({points[v], normal.isNull() ? own : normal.normalized(), texCoord});
        }
    }
}

// A quad from corner a over b and c to d, counter-clockwise seen from its front, as two triangles
// with texture coordinates running from (0, 0) at a to (1, 1) at c.
void appendQuad(Vertices& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    // The two triangles share the diagonal from a to c and keep the turning direction of a, b, c,
    // d.
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace

Vertices meshVertices(const engine::MeshData& mesh)
{
    Vertices out;
    for (const auto& object : mesh) {
        if (object.visible)
            appendObject(object, out);
    }
    return out;
}

// Each selected face is a unit square pushed 0.5 out along its outward normal and spanned by u and
// v. The texture coordinates (s, t) are the fractions along u and v. Example: on the front face,
// corner(1, 1) = (0, 0, 0.5) + (0.5, 0, 0) + (0, 0.5, 0) = (0.5, 0.5, 0.5).
Vertices boxVertices(engine::BoxFaces faces, bool normalsInward)
{
    using engine::BoxFace;
    // Per face its outward normal and the directions of u and v, with u × v = normal.
    struct Side {
        BoxFace face;
        QVector3D normal;
        QVector3D u;
        QVector3D v;
    };
    static const Side sides[] = {
        {BoxFace::Front, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {BoxFace::Back, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {BoxFace::Left, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {BoxFace::Right, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {BoxFace::Top, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   {BoxFace::Bottom, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    Vertices out;
    for (const Side& side : sides) {
        if (!faces.testFlag(side.face))
            continue;
        // Only the normal and the order of the corners change for inward faces; the positions
        // still use the outward normal, so the face stays where it was.
        const QVector3D normal = normalsInward ? -side.normal : side.normal;
        const auto corner = [&](float s, float t) {
            return Vertex{side.normal * 0.5f + side.u * (s - 0.5f) + side.v * (t - 0.5f), normal, {s, t}};
        };
        // Outward faces run (0,0), (1,0), (1,1), (0,1), which is counter-clockwise seen from
        // outside because u × v is the normal. Inward faces run the corners the other way round,
        // so they are counter-clockwise seen from inside.
        if (normalsInward)
            appendQuad(out, corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
        else
            appendQuad(out, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }
    return out;
}

Vertices cylinderVertices(float topRadius, float bottomRadius, int slices, int stacks)
{
    // Clamped, so that a slice count below 3 still gives a closed ring.
    slices = std::clamp(slices, 3, 256);
    stacks = std::clamp(stacks, 1, 256);
    // Angle 0 points along +z, and the angle turns towards +x.
    const auto ring = [](float angle) { return QVector3D(std::sin(angle), 0.0f, std::cos(angle)); };
    Vertices out;
    for (int i = 0; i < slices; ++i) {
        const float s0 = float(i) / float(slices), s1 = float(i + 1) / float(slices);
        const QVector3D r0 = ring(s0 * kTwoPi), r1 = ring(s1 * kTwoPi);
        // The side leans by the difference of the radii over the unit height.
        const QVector3D n0 = (r0 + QVector3D(0, bottomRadius - topRadius, 0)).normalized();
        const QVector3D n1 = (r1 + QVector3D(0, bottomRadius - topRadius, 0)).normalized();
        for (int j = 0; j < stacks; ++j) {
            const float t0 = float(j) / float(stacks), t1 = float(j + 1) / float(stacks);
            // The radius changes linearly from bottomRadius at t = 0 (y = -0.5) to topRadius at t
            // = 1 (y = 0.5).
            const float radius0 = bottomRadius + (topRadius - bottomRadius) * t0;
            const float radius1 = bottomRadius + (topRadius - bottomRadius) * t1;
            const QVector3D y0(0, t0 - 0.5f, 0), y1(0, t1 - 0.5f, 0);
            appendQuad(out, {r0 * radius0 + y0, n0, {s0, t0}}, {r1 * radius0 + y0, n1, {s1, t0}},
                       {r1 * radius1 + y1, n1, {s1, t1}}, {r0 * radius1 + y1, n0, {s0, t1}});
        }
        // Maps a ring direction into the 0..1 texture square of a cap: x to s, and -z to t.
        // Example: r = (0, 0, 1) gives (0.5, 0).
        const auto capPoint = [](const QVector3D& r) { return QVector2D(0.5f + r.x() / 2, 0.5f - r.z() / 2); };
        // A radius of 0 closes the end in a point, which needs no cap. The caps are one fan
        // triangle per slice, and the bottom lists r1 before r0 so that it faces the other way
        // from the top.
        if (topRadius > 0.0f) {
            const QVector3D up(0, 1, 0), top(0, 0.5f, 0);
            out.insert(out.end(), {{top, up, {0.5f, 0.5f}},
                                   {r0 * topRadius + top, up, capPoint(r0)},
                                   {r1 * topRadius + top, up, capPoint(r1)}});
        }
        if (bottomRadius > 0.0f) {
            const QVector3D down(0, -1, 0), bottom(0, -0.5f, 0);
            out.insert(out.end(), {{bottom, down, {0.5f, 0.5f}},
                                   {r1 * bottomRadius + bottom, down, capPoint(r1)},
                                   {r0 * bottomRadius + bottom, down, capPoint(r0)}});
        }
    }
    return out;
}

Vertices sphereVertices(int slices, int stacks)
{
    slices = std::clamp(slices, 3, 256);
    stacks = std::clamp(stacks, 2, 256);
    // Latitude runs from -90° at j = 0 to +90° at j = stacks. On a unit sphere the position is
    // also the normal. Example: with stacks = 2, the rows lie at -90°, 0° and 90°.
    const auto point = [&](int i, int j) {
        const float s = float(i) / float(slices), t = float(j) / float(stacks);
        const float longitude = s * kTwoPi;
        const float latitude = (t - 0.5f) * std::numbers::pi_v<float>;
        const QVector3D p(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                          std::cos(latitude) * std::cos(longitude));
        return Vertex{p, p, {s, t}};
    };
    Vertices out;
    // Column i = slices repeats the points of column 0 but with s = 1, so the texture runs to its
    // edge instead of wrapping back at the seam. At the poles a whole row of points coincides, so
    // the quads there degenerate to one triangle and one of no area.
    for (int i = 0; i < slices; ++i) {
        for (int j = 0; j < stacks; ++j)
            appendQuad(out, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    return out;
}

Vertices quadVertices()
{
    const QVector3D normal(0, 0, 1);
    Vertices out;
    appendQuad(out, {{-0.5f, -0.5f, 0}, normal, {0, 0}}, {{0.5f, -0.5f, 0}, normal, {1, 0}},
               {{0.5f, 0.5f, 0}, normal, {1, 1}}, {{-0.5f, 0.5f, 0}, normal, {0, 1}});
    return out;
}

bool isShapeNode(const engine::Node& node)
{
    using K = engine::NodeKind;
    const K kind = node.kind();
    // The same five kinds that unitShapeVertices() and MeshCache::shape() build vertices for.
    return kind == K::Mesh || kind == K::Box || kind == K::Cylinder || kind == K::Plane || kind == K::Sphere;
}

// Dispatches on the node's kind. Node kinds other than the five shapes get an empty list.
Vertices unitShapeVertices(const engine::Node& node)
{
    if (const auto* mesh = node.as<engine::MeshNode>())
        return meshVertices(mesh->mesh());
    if (const auto* box = node.as<engine::BoxNode>())
        return boxVertices(box->faces(), box->normalsInward());
    if (const auto* cylinder = node.as<engine::CylinderNode>())
        return cylinderVertices(cylinder->topRadius(), cylinder->bottomRadius(), cylinder->slices(), cylinder->stacks());
    if (node.as<engine::PlaneNode>())
        return quadVertices();
    if (node.as<engine::SphereNode>())
        return sphereVertices(kSphereSlices, kSphereStacks);
    return {};
}

// A cylinder's radii are already built into its vertices, so only its height is scaled. A plane is
// flat, so its z stays 1. Mesh nodes and all other kinds are left at 1.
QVector3D shapeScale(const engine::Node& node)
{
    if (const auto* box = node.as<engine::BoxNode>())
        return {box->width(), box->height(), box->depth()};
    if (const auto* cylinder = node.as<engine::CylinderNode>())
        return {1.0f, cylinder->height(), 1.0f};
    if (const auto* plane = node.as<engine::PlaneNode>())
        return {plane->width(), plane->height(), 1.0f};
    if (const auto* sphere = node.as<engine::SphereNode>())
        return QVector3D(1, 1, 1) * sphere->radius();
    return {1.0f, 1.0f, 1.0f};
}

bool isMirroring(const QMatrix4x4& m)
{
    // The determinant of the upper-left 3×3, by cofactor expansion along the first row.
    // Translation and the bottom row do not enter it. Example: a scale of (-1, 1, 1) gives -1,
    // which counts as mirroring.
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0))
                      + m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return det < 0.0f;
}

QMatrix3x3 normalMatrix(const QMatrix4x4& m)
{
    const auto a = [&](int r, int c) { return m(r, c); };
    QMatrix3x3 cofactor;
    // The cyclic indices make each 2×2 minor come out with its cofactor sign already applied.
    // Example: r = 0, c = 1 gives a(1,2)·a(2,0) − a(1,0)·a(2,2), which is minus the minor.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cofactor(r, c) = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    // The cofactor matrix is the determinant times the inverse transpose. Flipping it when the
    // determinant is negative leaves |det| times the inverse transpose: it is scaled in length but
    // points the same way. Example: a scale of (w, 0, d) maps the normal (0, 1, 0) to (0, w·d, 0)
    // even though the matrix has no inverse.
    const float det = a(0, 0) * cofactor(0, 0) + a(0, 1) * cofactor(0, 1) + a(0, 2) * cofactor(0, 2);
    return det < 0.0f ? cofactor * -1.0f : cofactor;
}

void appendTransformed(const Vertices& vertices, const QMatrix4x4& m, Vertices& out)
{
    const QMatrix3x3 n = normalMatrix(m);
    // Multiplies the normal matrix by the normal as a column vector. The result is not normalised
    // here.
    const auto carry = [&](const QVector3D& v) {
        return QVector3D(n(0, 0) * v.x() + n(0, 1) * v.y() + n(0, 2) * v.z(),
                         n(1, 0) * v.x() + n(1, 1) * v.y() + n(1, 2) * v.z(),
                         n(2, 0) * v.x() + n(2, 1) * v.y() + n(2, 2) * v.z());
    };
    const bool mirroring = isMirroring(m);
    const std::size_t start = out.size();
    out.reserve(start + vertices.size());
    for (const Vertex& v : vertices)
        out.push_back({m.map(v.position), carry(v.normal), v.texCoord});
    // Swapping the second and third corner of each triangle undoes the reversal of turning
    // direction that a mirroring matrix causes. Only triangles appended in this call are touched,
    // counted in threes from start.
    if (mirroring) {
        for (std::size_t i = start; i + 2 < out.size(); i += 3)
            std::swap(out[i + 1], out[i + 2]);
    }
}

namespace {

// Corner i of the bounds: bit 0 picks the x of max, bit 1 the y, bit 2 the z.
QVector3D corner(const engine::Extents& e, int i)
{
    // Example: i = 5 sets bits 0 and 2, giving (max.x, min.y, max.z).
    return {(i & 1) ? e.max.x() : e.min.x(), (i & 2) ? e.max.y() : e.min.y(), (i & 4) ? e.max.z() : e.min.z()};
}

} // namespace

engine::Extents transformed(const engine::Extents& e, const QMatrix4x4& m)
{
    engine::Extents out;
    // Empty bounds map to a default-made Extents.
    if (e.empty)
        return out;
    // The bounds of all eight mapped corners contain the mapped box. Under a rotation they can be
    // larger than the object's own bounds.
    for (int i = 0; i < 8; ++i)
        out.add(m.map(corner(e, i)));
    return out;
}

float nearestEyeDepth(const QMatrix4x4& modelView, const engine::Extents& bounds)
{
    // Bounds that were not measured bound nothing known: taken as reaching the eye.
    if (bounds.empty)
        return -std::numeric_limits<float>::infinity();
    // The eye looks down -z, so the largest mapped z is the nearest point. Negating it gives a
    // depth that grows with distance. Example: max z = -3 gives a depth of 3.
    return -transformed(bounds, modelView).max.z();
}

bool outsideView(const QMatrix4x4& modelViewProjection, const engine::Extents& bounds)
{
    // Empty bounds count as unseen here, while outsidePicture() treats them as reached.
    if (bounds.empty)
        return true;
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const QVector4D c = modelViewProjection * QVector4D(corner(bounds, i), 1.0f);
        outside[0] += c.x() < -c.w();
        outside[1] += c.x() > c.w();
        outside[2] += c.y() < -c.w();
        outside[3] += c.y() > c.w();
        outside[4] += c.z() < -c.w();
        outside[5] += c.z() > c.w();
    }
    // A box is culled only when all eight corners lie beyond the same plane. A box whose corners
    // fall beyond different planes is kept even if it misses the view.
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

bool outsidePicture(const QMatrix4x4& modelToPicture, const engine::Extents& bounds)
{
    // Empty bounds are taken as lit by the picture.
    if (bounds.empty)
        return false;
    // The picture is where 0 <= x <= w and 0 <= y <= w with w > 0; the bounds are convex, so one
    // of these half-spaces missed by all corners is missed by all they bound.
    int outside[5] = {};
    for (int i = 0; i < 8; ++i) {
        const QVector4D c = modelToPicture * QVector4D(corner(bounds, i), 1.0f);
        outside[0] += c.x() < 0.0f;
        outside[1] += c.x() > c.w();
        outside[2] += c.y() < 0.0f;
        outside[3] += c.y() > c.w();
        // This fifth half-space catches corners at or behind the projector's plane.
        outside[4] += c.w() <= 0.0f;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

QRect coveredPixels(const QMatrix4x4& modelViewProjection, std::span<const QVector3D> polygon, QSize viewport)
{
    // The polygon is cut where it passes behind the eye (w <= near); of the rest the corners
    // project inside the outline of its picture.
    constexpr float kNear = 1e-4f;
    std::vector<QVector4D> clipped;
    // The polygon is clipped against the one plane w = kNear. Each edge from a to b keeps a if it
    // lies in front of the plane, and adds the point where the edge crosses the plane. Example:
    // a.w = -1 and b.w = 1 give a factor of about 0.5, which lands midway along the edge. An empty
    // polygon leaves nothing and gives an empty rectangle.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const QVector4D a = modelViewProjection * QVector4D(polygon[i], 1.0f);
        const QVector4D b = modelViewProjection * QVector4D(polygon[(i + 1) % polygon.size()], 1.0f);
        if (a.w() > kNear)
            clipped.push_back(a);
        if ((a.w() > kNear) != (b.w() > kNear))
            clipped.push_back(a + (b - a) * ((kNear - a.w()) / (b.w() - a.w())));
    }
    if (clipped.empty())
        return {};
    // The starting limits are crossed over (left 1, right -1), so the first point sets each of
    // them.
    float left = 1.0f, right = -1.0f, bottom = 1.0f, top = -1.0f;
    for (const QVector4D& c : clipped) {
        left = std::min(left, c.x() / c.w());
        right = std::max(right, c.x() / c.w());
        bottom = std::min(bottom, c.y() / c.w());
        top = std::max(top, c.y() / c.w());
    }
    // Clamps to the view, then maps -1..1 to 0..size. Example: an ndc of 0 on a width of 800 gives
    // 400.
    const auto pixel = [](float ndc, int size) { return (std::clamp(ndc, -1.0f, 1.0f) + 1.0f) * 0.5f * float(size); };
    const QPoint lowerLeft(int(std::floor(pixel(left, viewport.width()))) - 1,
                           int(std::floor(pixel(bottom, viewport.height()))) - 1);
    const QPoint upperRight(int(std::ceil(pixel(right, viewport.width()))) + 1,
                            int(std::ceil(pixel(top, viewport.height()))) + 1);
    // The pixel of margin on each side is trimmed back to the viewport. Example: left -1 and right
    // 1 on a width of 800 give -1..801, which is cut to 0..799.
    return QRect(lowerLeft, upperRight).intersected(QRect(QPoint(0, 0), viewport));
}

} // namespace duxo::render
