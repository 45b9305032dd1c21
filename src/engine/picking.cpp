/*
 * Picks nodes against their geometry as drawn. forEachCandidate walks the visible, pickable nodes
 * that have geometry and hands each one over with its absolute matrix. forEachDrawnTriangle
 * rebuilds that node's triangles in its local frame and skips any node or mesh object whose bounds
 * a predicate refuses. pick moves the camera ray into each node's frame and keeps the nearest
 * triangle hit. pickRect maps triangles to clip space, clips them to the sub-volume of the pixel
 * rectangle, records each node's nearest depth, then sorts by depth and truncates the list.
 */
#include "picking.h"

#include "meshnode.h"
#include "shapes.h"

#include <QMatrix4x4>
#include <QVector4D>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace duxo::engine {

namespace {

// A sphere node carries only its radius; it is drawn finer than this, so picks near its
// outline may differ by a fraction of a percent of the radius.
constexpr int kSphereSlices = 24;
constexpr int kSphereStacks = 12;

// Local units: keeps a flat node (a plane, a quad lying in z = 0) inside its own bounds.
constexpr float kBoundsMargin = 1e-3f;

// These are the kinds for which forEachDrawnTriangle produces triangles. Other kinds are never
// candidates, but visitPickable still visits their children.
bool hasDrawnGeometry(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Mesh:
    case NodeKind::Box:
    case NodeKind::Cylinder:
    case NodeKind::Plane:
    case NodeKind::Sphere:
    case NodeKind::Mirror:
        return true;
    default:
        return false;
    }
}

// Splits quad a-b-c-d into triangles a-b-c and a-c-d along the diagonal a–c, keeping the quad's
// winding.
template <typename Triangle>
void quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d, Triangle& triangle)
{
    triangle(a, b, c);
    triangle(a, c, d);
}

// The box is centred on the origin and each face corner is a sign triple scaled by the half sizes.
// Faces whose flag is not set produce no triangles, so a ray passes through the gap they leave.
template <typename Triangle> void boxTriangles(const BoxNode& box, Triangle& triangle)
{
    struct Face {
        BoxFace face;
        std::array<std::array<int, 3>, 4> corners; // signs of x, y, z
    };
    static constexpr std::array<Face, 6> faces{{
        {BoxFace::Front, {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}},
        {BoxFace::Back, {{{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}}},
        {BoxFace::Left, {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}},
        {BoxFace::Right, {{{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}}},
        {BoxFace::Top, {{{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}}},
        {BoxFace::Bottom, {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}},
    }};
    // For example, width 2, height 4 and depth 6 give corners at ±1, ±2 and ±3.
    const QVector3D half(box.width() / 2.0f, box.height() / 2.0f, box.depth() / 2.0f);
    const auto point = [&](const std::array<int, 3>& s) {
        return QVector3D(float(s[0]) * half.x(), float(s[1]) * half.y(), float(s[2]) * half.z());
    };
    for (const Face& face : faces) {
        if (box.faces().testFlag(face.face)) {
            const auto& c = face.corners;
            quad(point(c[0]), point(c[1]), point(c[2]), point(c[3]), triangle);
        }
    }
}

template <typename Triangle> void cylinderTriangles(const CylinderNode& cylinder, Triangle& triangle)
{
    // The slice count is clamped to at least 3, so 0 slices still gives a closed triangular prism.
    // Rim slice `slices` has angle 2π, which repeats slice 0 and closes the ring.
    const int slices = std::max(cylinder.slices(), 3);
    const float y = cylinder.height() / 2.0f;
    const QVector3D bottomCentre(0.0f, -y, 0.0f), topCentre(0.0f, y, 0.0f);
    const auto rim = [&](int slice, float radius, float height) {
        const double angle = 2.0 * std::numbers::pi * slice / slices;
        return QVector3D(radius * float(std::cos(angle)), height, radius * float(std::sin(angle)));
    };
    for (int i = 0; i < slices; ++i) {
        const QVector3D b0 = rim(i, cylinder.bottomRadius(), -y), b1 = rim(i + 1, cylinder.bottomRadius(), -y);
        const QVector3D t0 = rim(i, cylinder.topRadius(), y), t1 = rim(i + 1, cylinder.topRadius(), y);
        // Each slice emits one side quad plus one triangle of the bottom fan and one of the top
        // fan. A zero radius makes a cap's triangles degenerate, and rayHitsTriangle never hits
        // those.
        quad(b0, b1, t1, t0, triangle);
        triangle(bottomCentre, b1, b0);
        triangle(topCentre, t0, t1);
    }
}

template <typename Triangle> void sphereTriangles(const SphereNode& sphere, Triangle& triangle)
{
    const auto point = [&](int stack, int slice) {
        // Latitude runs from −π/2 at stack 0 to π/2 at the last stack. The quads touching the
        // poles have two equal corners, so one of their two triangles is degenerate.
        const double latitude = std::numbers::pi * (double(stack) / kSphereStacks - 0.5);
        const double longitude = 2.0 * std::numbers::pi * slice / kSphereSlices;
        return sphere.radius()
               * QVector3D(float(std::cos(latitude) * std::cos(longitude)), float(std::sin(latitude)),
                           float(std::cos(latitude) * std::sin(longitude)));
    };
    for (int stack = 0; stack < kSphereStacks; ++stack) {
        for (int slice = 0; slice < kSphereSlices; ++slice)
            quad(point(stack, slice), point(stack, slice + 1), point(stack + 1, slice + 1), point(stack + 1, slice),
                 triangle);
    }
}

// The rectangle is centred in the z = 0 plane; its zero-thickness bounds rely on kBoundsMargin.
template <typename Triangle> void rectangleTriangles(const RectangleNode& rectangle, Triangle& triangle)
{
    const float x = rectangle.width() / 2.0f, y = rectangle.height() / 2.0f;
    quad({-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}, triangle);
}

// Calls triangle(a, b, c) for every drawn triangle of the node, in its local frame, passing over
// the node, or each object of a mesh, when `keep` refuses its bounds.
template <typename Keep, typename Triangle>
void forEachDrawnTriangle(const Node& node, const Keep& keep, Triangle&& triangle)
{
    // The whole node is culled by its own extents first. A mesh is then culled again object by
    // object.
    if (!keep(node.localExtents()))
        return;
    switch (node.kind()) {
    case NodeKind::Mesh: {
        const MeshNode& mesh = *node.as<MeshNode>();
        for (int i = 0; i < mesh.objectCount(); ++i) {
            const MeshObject& object = mesh.mesh()[size_t(i)];
            // Hidden objects are skipped. Faces with any vertex index at or beyond the vertex
            // count are skipped rather than read.
            if (!object.visible || !keep(mesh.objectExtents(i)))
                continue;
            const size_t count = object.vertices.size();
            for (const auto& f : object.faces) {
                if (f[0] < count && f[1] < count && f[2] < count)
                    triangle(object.vertices[f[0]], object.vertices[f[1]], object.vertices[f[2]]);
            }
        }
        break;
    }
    case NodeKind::Box:
        boxTriangles(*node.as<BoxNode>(), triangle);
        break;
    case NodeKind::Cylinder:
        cylinderTriangles(*node.as<CylinderNode>(), triangle);
        break;
    case NodeKind::Sphere:
        sphereTriangles(*node.as<SphereNode>(), triangle);
        break;
    case NodeKind::Plane:
        rectangleTriangles(*node.as<PlaneNode>(), triangle);
        break;
    case NodeKind::Mirror:
        rectangleTriangles(*node.as<MirrorNode>(), triangle);
        break;
    default:
        break;
    }
}

template <typename Visit> void visitPickable(Node& node, const QMatrix4x4& parentAbsolute, Visit& visit)
{
    // A hidden node prunes its whole subtree. A node that is not pickable, or has no geometry, is
    // not visited itself, but its children still are.
    if (!node.isVisible())
        return;
    const QMatrix4x4 absolute = parentAbsolute * node.localMatrix();
    if (node.isPickable() && hasDrawnGeometry(node.kind()))
        visit(node, absolute);
    for (const auto& child : node.children())
        visitPickable(*child, absolute, visit);
}

// Calls visit(node, absoluteMatrix) for every pick candidate, in tree order.
template <typename Visit> void forEachCandidate(Node& root, Visit&& visit)
{
    // A hidden ancestor above root hides root too, so nothing is picked. Starting from root's
    // parent matrix keeps all matrices in the frame of the whole tree.
    for (const Node* p = root.parent(); p; p = p->parent()) {
        if (!p->isVisible())
            return;
    }
    visitPickable(root, root.parentAbsoluteMatrix(), visit);
}

// --- pick at a pixel: a ray in each node's local frame ---

// Whether the ray origin + t · direction, 0 <= t <= limit, passes through the box.
bool rayCrossesBox(const QVector3D& origin, const QVector3D& direction, const Extents& box, float limit)
{
    // Slab method: enter starting at 0 excludes points behind the origin, and leave starting at
    // limit excludes points beyond it. An axis with zero direction passes only if the origin lies
    // within that slab. Example: origin z = −5, direction z = 1 and box z in [−1, 1] give t from
    // about 4 to 6. That crosses when limit is 10 but not when it is 3.
    if (box.empty)
        return false;
    float enter = 0.0f, leave = limit;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.min[axis] - kBoundsMargin, high = box.max[axis] + kBoundsMargin;
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low || origin[axis] > high)
                return false;
            continue;
        }
        float t0 = (low - origin[axis]) / direction[axis];
        float t1 = (high - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

// Möller–Trumbore, both sides of the triangle: the ray parameter of the hit if it is below limit.
std::optional<float> rayHitsTriangle(const QVector3D& origin, const QVector3D& direction, const QVector3D& a,
                                     const QVector3D& b, const QVector3D& c, float limit)
{
    // The sign of the determinant is never tested, so front and back faces both hit. Because t
    // must be strictly below limit, a later triangle at exactly the same distance does not replace
    // an earlier hit, and ties go to the candidate met first in tree order.
    const QVector3D ab = b - a, ac = c - a;
    const QVector3D p = QVector3D::crossProduct(direction, ac);
    const float determinant = QVector3D::dotProduct(ab, p);
    if (determinant == 0.0f) // the ray runs in the triangle's plane: it is seen edge-on
        return std::nullopt;
    const QVector3D s = origin - a;
    const float u = QVector3D::dotProduct(s, p) / determinant;
    if (u < 0.0f || u > 1.0f)
        return std::nullopt;
    const QVector3D q = QVector3D::crossProduct(s, ab);
    const float v = QVector3D::dotProduct(direction, q) / determinant;
    if (v < 0.0f || u + v > 1.0f)
        return std::nullopt;
    const float t = QVector3D::dotProduct(ac, q) / determinant;
    if (t < 0.0f || t >= limit)
        return std::nullopt;
    return t;
}

// --- pick in a rectangle: triangles clipped in clip space ---

// The sub-volume of the view that projects into a pixel rectangle, as six planes p with
// p · clip >= 0 inside.
using Volume = std::array<QVector4D, 6>;

Volume volumeOf(const QRectF& rect, int width, int height)
{
    // Width and height are clamped to 1 to avoid division by zero. Pixels map to normalised device
    // coordinates with y flipped: for width 200, left pixel 50 gives −0.5, and top pixel 0 gives
    // +1. A plane (1, 0, 0, −left) keeps x − left·w ≥ 0, which is x/w ≥ left when w is positive.
    // The last two planes keep −w ≤ z ≤ w.
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    const float left = 2.0f * float(rect.left()) / w - 1.0f, right = 2.0f * float(rect.right()) / w - 1.0f;
    const float top = 1.0f - 2.0f * float(rect.top()) / h, bottom = 1.0f - 2.0f * float(rect.bottom()) / h;
    return {{{1.0f, 0.0f, 0.0f, -left},
             {-1.0f, 0.0f, 0.0f, right},
             {0.0f, 1.0f, 0.0f, -bottom},
             {0.0f, -1.0f, 0.0f, top},
             {0.0f, 0.0f, 1.0f, 1.0f},
             {0.0f, 0.0f, -1.0f, 1.0f}}};
}

bool boxOutside(const Volume& volume, const QMatrix4x4& toClip, const Extents& box)
{
    // An empty box counts as outside. Otherwise the box is outside only when all eight corners
    // fail the same plane. This test is conservative: a box it lets through may still miss the
    // volume, and exact clipping of its triangles decides.
    if (box.empty)
        return true;
    std::array<QVector4D, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const QVector3D corner((i & 1) ? box.max.x() : box.min.x(), (i & 2) ? box.max.y() : box.min.y(),
                               (i & 4) ? box.max.z() : box.min.z());
        corners[size_t(i)] = toClip.map(QVector4D(corner, 1.0f));
    }
    return std::any_of(volume.begin(), volume.end(), [&](const QVector4D& plane) {
        return std::all_of(corners.begin(), corners.end(),
                           [&](const QVector4D& c) { return QVector4D::dotProduct(plane, c) < 0.0f; });
    });
}

// The window depth (0 near .. 1 far) of the nearest point of the triangle inside the volume,
// or nothing when no part of it is inside.
std::optional<float> nearestDepthInside(const Volume& volume, const std::array<QVector4D, 3>& triangle)
{
    // Each plane adds at most one corner: a clipped triangle has at most nine.
    std::array<QVector4D, 12> polygon, clipped;
    // The triangle is clipped plane by plane in homogeneous clip space, before the perspective
    // divide, so parts behind the camera are removed by the near plane. A crossing edge is cut at
    // dp / (dp − dq) of the way from p to q; dp = 1 and dq = −3 cut it a quarter of the way along.
    std::copy(triangle.begin(), triangle.end(), polygon.begin());
    int count = 3;
    for (const QVector4D& plane : volume) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const QVector4D& p = polygon[size_t(i)];
            const QVector4D& q = polygon[size_t((i + 1) % count)];
            const float dp = QVector4D::dotProduct(plane, p), dq = QVector4D::dotProduct(plane, q);
            if (dp >= 0.0f)
                clipped[size_t(kept++)] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f))
                clipped[size_t(kept++)] = p + (q - p) * (dp / (dp - dq));
        }
        // No corner left on the inner side of a plane means no part of the triangle lies inside
        // the volume.
        if (kept == 0)
            return std::nullopt;
        polygon = clipped;
        count = kept;
    }
    // The near and far planes together force w ≥ 0 on the clipped corners. NDC z then maps from
    // [−1, 1] to [0, 1]. Depth varies linearly across the projected polygon, so its minimum lies
    // at one of its corners.
    float depth = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const QVector4D& p = polygon[size_t(i)];
        depth = std::min(depth, (p.z() / p.w() + 1.0f) / 2.0f);
    }
    return depth;
}

} // namespace

Node* pick(Node& root, const CameraNode& camera, int width, int height, double x, double y)
{
    const Ray ray = pickRay(camera, width, height, x, y);
    // nearest is the limit for every test. Each hit shrinks it, so later bounds tests and
    // triangles accept only nearer geometry.
    float nearest = (unproject(camera, width, height, x, y, 1.0f) - ray.origin).length(); // the far plane
    Node* hit = nullptr;
    forEachCandidate(root, [&](Node& node, const QMatrix4x4& absolute) {
        bool invertible = false;
        const QMatrix4x4 toLocal = absolute.inverted(&invertible);
        // A singular matrix, such as one with a zero scale, has no local frame to map the ray
        // into, so the node is skipped.
        if (!invertible)
            return;
        // An affine map keeps the ray parameter, so hits compare across nodes as they are.
        const QVector3D origin = toLocal.map(ray.origin);
        const QVector3D direction = toLocal.mapVector(ray.direction);
        // The lambda reads nearest by reference, so culling tightens as hits are found.
        const auto crosses = [&](const Extents& box) { return rayCrossesBox(origin, direction, box, nearest); };
        forEachDrawnTriangle(node, crosses, [&](const QVector3D& a, const QVector3D& b, const QVector3D& c) {
            if (const std::optional<float> t = rayHitsTriangle(origin, direction, a, b, c, nearest)) {
                nearest = *t;
                hit = &node;
            }
        });
    });
    return hit;
}

std::vector<PickedNode> pickRect(Node& root, const CameraNode& camera, int width, int height, const QRectF& rect,
                                 int maxCount)
{
    struct Found {
        Node* node;
        float depth;
    };
    // maxCount of zero or below returns before any traversal.
    if (maxCount <= 0)
        return {};
    std::vector<Found> found;
    const Volume volume = volumeOf(rect.normalized(), width, height);
    // The view-projection matrix is built once. Each node then only prepends it to its own
    // absolute matrix.
    const QMatrix4x4 viewProjection = camera.projectionMatrix(width, height) * camera.viewMatrix();
    forEachCandidate(root, [&](Node& node, const QMatrix4x4& absolute) {
        const QMatrix4x4 toClip = viewProjection * absolute;
        const auto inside = [&](const Extents& box) { return !boxOutside(volume, toClip, box); };
        std::optional<float> depth;
        forEachDrawnTriangle(node, inside, [&](const QVector3D& a, const QVector3D& b, const QVector3D& c) {
            const std::array<QVector4D, 3> clip{toClip.map(QVector4D(a, 1.0f)), toClip.map(QVector4D(b, 1.0f)),
                                                toClip.map(QVector4D(c, 1.0f))};
            if (const std::optional<float> d = nearestDepthInside(volume, clip))
                depth = std::min(depth.value_or(*d), *d);
        });
        if (depth)
            found.push_back({&node, *depth});
    });

    // The stable sort keeps tree order among equal depths, and resize then keeps the maxCount
    // nearest nodes.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.depth < b.depth; });
    found.resize(std::min(found.size(), size_t(maxCount)));
    std::vector<PickedNode> picked;
    picked.reserve(found.size());
    for (const Found& f : found)
        picked.push_back({f.node, f.node->kind()});
    return picked;
}

} // namespace duxo::engine
