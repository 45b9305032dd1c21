/*
 * A camera node that can aim at an optional target node: it builds its local axes from the
 * direction to the target, orbits the target and dollies toward or away from it. View and
 * projection matrices come from its absolute placement. project(), unproject() and pickRay()
 * rebuild the same view volume by hand, so their screen mapping agrees with the projection matrix.
 * project() and unproject() invert each other through the same 0-to-1 depth formula.
 */
#include "camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duxo::engine {

namespace {

// The orbit stops this far (radians) from the up axis through the target, where the view
// direction would meet the up vector and the picture would spin.
constexpr double kPoleMargin = std::numbers::pi / 180.0;

// Everything the projection needs, in double precision and in the root frame.
struct ViewVolume {
    QVector3D eye;
    // right is forward × up.
    QVector3D forward; // unit vectors; right and up as seen on the screen
    QVector3D right;
    QVector3D up;
    bool orthogonal = false;
    // Orthogonal: half the visible width and height in centimetres. Perspective: tangents of
    // half the horizontal and vertical field of view.
    double halfWidth = 1.0;
    double halfHeight = 1.0;
    double nearPlane = 1.0;
    double farPlane = 100.0;
};

double dot(const QVector3D& a, const QVector3D& b)
{
    return double(a.x()) * b.x() + double(a.y()) * b.y() + double(a.z()) * b.z();
}

ViewVolume viewVolume(const CameraNode& camera, int width, int height)
{
    // Viewports are clamped to at least one pixel, so the aspect divisions never divide by zero.
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    ViewVolume v;
    v.eye = camera.absolutePosition();
    v.forward = camera.absoluteDirection();
    v.up = camera.absoluteUp();
    v.right = QVector3D::crossProduct(v.forward, v.up);
    v.orthogonal = camera.style() == CameraStyle::Orthogonal;
    v.nearPlane = camera.nearPlaneBias();
    v.farPlane = camera.depthOfView();
    if (v.orthogonal) {
        // 300 / sceneScale is half the larger side. For example, at scale 1 and 800×600: halfWidth
        // 300, halfHeight 225.
        const double halfLarger = 300.0 / camera.sceneScale();
        v.halfWidth = w >= h ? halfLarger : halfLarger * w / h;
        v.halfHeight = w >= h ? halfLarger * h / w : halfLarger;
    } else {
        // For example, h = 600 and focal length 60 give 300 / 300 = 1, a 90° vertical field of
        // view; the width follows from the aspect ratio.
        v.halfHeight = (h / 2.0) / (5.0 * camera.focalLength());
        v.halfWidth = v.halfHeight * w / h;
    }
    return v;
}

// A vector perpendicular to the unit vector axis.
QVector3D anyPerpendicular(const QVector3D& axis)
{
    // The helper is never near-parallel to the axis, so the cross product stays usable.
    const QVector3D helper = std::abs(axis.x()) < 0.9f ? QVector3D(1, 0, 0) : QVector3D(0, 0, 1);
    return QVector3D::crossProduct(axis, helper).normalized();
}

} // namespace

CameraNode::CameraNode(const QString& name)
    : Node(NodeKind::Camera, name)
{
}

Node::Axes CameraNode::localAxes() const
{
    const Node* target = m_target.get();
    // While the target position and parent matrix are being computed, a nested call returns the
    // stored axes instead of recursing.
    if (!target || m_aiming)
        return storedAxes();
    m_aiming = true;
    const QVector3D targetPosition = target->absolutePosition();
    bool invertible = false;
    const QMatrix4x4 toParent = parentAbsoluteMatrix().inverted(&invertible);
    m_aiming = false;
    if (!invertible)
        return storedAxes();

    // Brought into the parent's frame, where position() and up() are given.
    const QVector3D toTarget = toParent.map(targetPosition) - position();
    if (toTarget.lengthSquared() < 1e-12f)
        return storedAxes();
    const QVector3D direction = toTarget.normalized();
    const QVector3D right = QVector3D::crossProduct(up(), direction);
    if (right.lengthSquared() < 1e-12f) // looking straight along the up hint
        return storedAxes();
    const QVector3D r = right.normalized();
    // The up hint is re-orthogonalised as direction × r, so the returned axes are orthonormal.
    return {r, QVector3D::crossProduct(direction, r), direction};
}

void CameraNode::moveAroundTarget(float pitchDelta, float turnDelta)
{
    const Node* target = m_target.get();
    if (!target)
        return;
    const QVector3D centre = target->absolutePosition();
    const QVector3D offset = absolutePosition() - centre;
    const double distance = offset.length();
    const QVector3D pole = parentAbsoluteMatrix().mapVector(up()).normalized();
    if (distance <= 0.0 || pole.isNull())
        return;

    // The polar angle between the pole and the camera's offset. The clamp keeps rounding from
    // taking acos out of its domain.
    const double polar = std::acos(std::clamp(dot(pole, offset) / distance, -1.0, 1.0));
    double newPolar = polar + pitchDelta * std::numbers::pi / 180.0;
    // Stop at the margin, but never jump to it from a camera that already stands inside it.
    if (pitchDelta < 0.0f)
        newPolar = std::max(newPolar, std::min(polar, kPoleMargin));
    else if (pitchDelta > 0.0f)
        newPolar = std::min(newPolar, std::max(polar, std::numbers::pi - kPoleMargin));

    // The offset's part perpendicular to the pole. Straight above or below the target it is zero,
    // so any perpendicular is used instead.
    QVector3D across = offset - float(dot(pole, offset)) * pole;
    across = across.lengthSquared() < 1e-12f ? anyPerpendicular(pole) : across.normalized();
    if (turnDelta != 0.0f) {
        const double t = turnDelta * std::numbers::pi / 180.0;
        // Right-handed turn about the pole; across is perpendicular to it.
        across = float(std::cos(t)) * across + float(std::sin(t)) * QVector3D::crossProduct(pole, across);
    }
    const QVector3D newOffset
        = float(distance) * (float(std::cos(newPolar)) * pole + float(std::sin(newPolar)) * across);
    setAbsolutePosition(centre + newOffset);
}

void CameraNode::adjustDistanceToTarget(float factor)
{
    const Node* target = m_target.get();
    if (!target)
        return;
    const QVector3D centre = target->absolutePosition();
    // The offset is scaled: 0.5 halves the distance, and 2 doubles it.
    setAbsolutePosition(centre + (absolutePosition() - centre) * factor);
}

float CameraNode::distanceToTarget() const
{
    const Node* target = m_target.get();
    return target ? (absolutePosition() - target->absolutePosition()).length() : 0.0f;
}

QMatrix4x4 CameraNode::viewMatrix() const
{
    const QVector3D eye = absolutePosition();
    QMatrix4x4 view;
    view.lookAt(eye, eye + absoluteDirection(), absoluteUp());
    return view;
}

QMatrix4x4 CameraNode::projectionMatrix(int width, int height) const
{
    const ViewVolume v = viewVolume(*this, width, height);
    QMatrix4x4 projection;
    if (v.orthogonal) {
        projection.ortho(float(-v.halfWidth), float(v.halfWidth), float(-v.halfHeight), float(v.halfHeight),
                         float(v.nearPlane), float(v.farPlane));
    } else {
        // The tangents are scaled to the near plane, which is where frustum() expects its bounds.
        const double n = v.nearPlane;
        projection.frustum(float(-v.halfWidth * n), float(v.halfWidth * n), float(-v.halfHeight * n),
                           float(v.halfHeight * n), float(n), float(v.farPlane));
    }
    return projection;
}

ProjectedPoint project(const CameraNode& camera, int width, int height, const QVector3D& world)
{
    const ViewVolume v = viewVolume(camera, width, height);
    const QVector3D relative = world - v.eye;
    const double along = dot(relative, v.forward);
    double ndcX = dot(relative, v.right) / v.halfWidth;
    double ndcY = dot(relative, v.up) / v.halfHeight;
    const double n = v.nearPlane, f = v.farPlane;
    double depth = 0.0;
    if (v.orthogonal) {
        // Depth runs from 0 at the near plane to 1 at the far plane. In perspective it is
        // non-linear: with n = 1, f = 100 and along = 2 it is 100·1/(2·99) ≈ 0.505.
        depth = (along - n) / (f - n);
    } else {
        ndcX /= along;
        ndcY /= along;
        depth = f * (along - n) / (along * (f - n));
    }
    const double w = std::max(width, 1), h = std::max(height, 1);
    // y is flipped because screen rows grow downward.
    return {QPointF((ndcX + 1.0) / 2.0 * w, (1.0 - ndcY) / 2.0 * h), float(depth)};
}

QVector3D unproject(const CameraNode& camera, int width, int height, double x, double y, float depth)
{
    const ViewVolume v = viewVolume(camera, width, height);
    const double w = std::max(width, 1), h = std::max(height, 1);
    const double ndcX = 2.0 * x / w - 1.0;
    const double ndcY = 1.0 - 2.0 * y / h;
    const double n = v.nearPlane, f = v.farPlane;
    double along = 0.0, sideways = 0.0, upward = 0.0;
    if (v.orthogonal) {
        along = n + depth * (f - n);
        sideways = ndcX * v.halfWidth;
        upward = ndcY * v.halfHeight;
    } else {
        // The inverse of project()'s depth: depth 0 gives n, and depth 1 gives f.
        along = f * n / (f - depth * (f - n));
        sideways = ndcX * v.halfWidth * along;
        upward = ndcY * v.halfHeight * along;
    }
    return v.eye + float(along) * v.forward + float(sideways) * v.right + float(upward) * v.up;
}

Ray pickRay(const CameraNode& camera, int width, int height, double x, double y)
{
    // Depth 0 is the near plane. Orthogonal rays are all parallel to the view direction;
    // perspective rays leave the eye through the picked point.
    const QVector3D origin = unproject(camera, width, height, x, y, 0.0f);
    if (camera.style() == CameraStyle::Orthogonal)
        return {origin, camera.absoluteDirection()};
    return {origin, (origin - camera.absolutePosition()).normalized()};
}

} // namespace duxo::engine
