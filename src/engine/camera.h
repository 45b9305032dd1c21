#pragma once

#include "node.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>

namespace duxo::engine {

enum class CameraStyle { Perspective, Orthogonal };

// A camera looks along its direction with its up vector; with a target it looks at the target's
// absolute position instead, keeping its up vector as the upward hint (its children, such as a
// light riding with it, then follow that view).
//
// Projection for a viewport of w × h pixels:
//  - orthogonal: the larger viewport dimension spans 600 / sceneScale centimetres;
//  - perspective: vertical field of view with tan(fovy / 2) = (h / 2) / (5 · focalLength).
// The near plane lies nearPlaneBias centimetres in front of the camera, the far plane at
// depthOfView.
class CameraNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Camera;
    explicit CameraNode(const QString& name = {});

    CameraStyle style() const { return m_style; }
    void setStyle(CameraStyle style) { m_style = style; }
    float focalLength() const { return m_focalLength; }
    void setFocalLength(float focalLength) { m_focalLength = focalLength; }
    // Zoom of the orthogonal camera: larger shows the scene larger.
    float sceneScale() const { return m_sceneScale; }
    void setSceneScale(float scale) { m_sceneScale = scale; }
    float depthOfView() const { return m_depthOfView; }
    void setDepthOfView(float depth) { m_depthOfView = depth; }
    float nearPlaneBias() const { return m_nearPlaneBias; }
    void setNearPlaneBias(float bias) { m_nearPlaneBias = bias; }

    Node* target() const { return m_target.get(); }
    void setTarget(Node* target) { m_target = target; } // nullptr clears

    // Orbits the target keeping the distance: pitchDelta (degrees) moves the camera away from
    // its up axis (positive goes down toward the underside, negative up over the top, stopping
    // short of the poles); turnDelta (degrees) turns it about the up axis through the target,
    // right-handed. Nothing happens without a target.
    void moveAroundTarget(float pitchDelta, float turnDelta);
    // Moves the camera along the line to the target so that its distance becomes
    // factor · distance (0.9 closer, 1.08 farther). Nothing happens without a target.
    void adjustDistanceToTarget(float factor);
    // 0 without a target.
    float distanceToTarget() const;

    // Where the camera looks, as a unit vector in the root frame (toward the target if any).
    QVector3D viewDirection() const { return absoluteDirection(); }

    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix(int width, int height) const;

protected:
    Axes localAxes() const override;

private:
    CameraStyle m_style = CameraStyle::Perspective;
    float m_focalLength = 50.0f;
    float m_sceneScale = 1.0f;
    float m_depthOfView = 100.0f;
    float m_nearPlaneBias = 1.0f;
    NodeRef m_target;
    mutable bool m_aiming = false; // breaks cycles of cameras that aim at each other
};

// A world point seen through a camera: its pixel (origin top-left, y down) and its window
// depth, 0 at the near plane and 1 at the far plane.
struct ProjectedPoint {
    QPointF pixel;
    float depth = 0.0f;
};

// A ray from the near plane through a pixel; direction is a unit vector.
struct Ray {
    QVector3D origin;
    QVector3D direction;
};

ProjectedPoint project(const CameraNode& camera, int width, int height, const QVector3D& world);
// The world point at the pixel (x, y) and window depth (0 near plane .. 1 far plane).
QVector3D unproject(const CameraNode& camera, int width, int height, double x, double y, float depth = 0.0f);
Ray pickRay(const CameraNode& camera, int width, int height, double x, double y);

} // namespace duxo::engine
