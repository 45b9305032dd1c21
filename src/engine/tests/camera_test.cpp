/*
 * Tests the camera node's projection, unprojection, pick rays and orbit controls on two fixtures:
 * an orthographic planning camera looking down from 9000 above the floor, and a perspective camera
 * parented to a turned pivot box that it also targets. A shared check compares project() with the
 * camera's own projection and view matrices, with pixel y growing downwards and depth mapped to
 * 0..1, and checks that the pick ray through the pixel passes through the point. The orbit tests
 * cover the kept distance, the pitch sign, the stop short of vertical and a camera without a
 * target.
 */
#include "engine/nodes.h"
#include "engine/scene.h"

#include <QVector2D>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace duxo::engine;

namespace {

void expectNear(const QVector3D& actual, const QVector3D& expected, float tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << "z";
}

// The planning camera looking straight down on the room, front wall at the top.
struct PlanningCamera : ::testing::Test {
    // Looking along -y with -z as up makes +x run to the right and smaller z lie toward the top of
    // the picture.
    PlanningCamera()
    {
        camera.setStyle(CameraStyle::Orthogonal);
        camera.setPosition(QVector3D(250, 9000, 250));
        camera.setDirection(QVector3D(0, -1, 0));
        camera.setUp(QVector3D(0, 0, -1));
        camera.setDepthOfView(10000);
        camera.setFocalLength(0.16f);
    }
    // The fit of the planning camera to a room of width x depth in a w x h viewport.
    void fit(float width, float depth, int w, int h)
    {
        // The short side over the long side, at most 1: for 800 × 600 and a 600 × 300 room, 0.75 ×
        // 550 / 600 gives a scale of 0.6875.
        const float r = std::min(float(w) / h, float(h) / w);
        camera.setSceneScale(r * 550 / std::max(width, depth));
        // Centres the camera over the room's floor without changing its height.
        camera.setPosition(QVector3D(width / 2, 9000, depth / 2));
    }
    CameraNode camera{"camAUF"};
};

// The 3D camera orbiting its pivot.
struct OrbitCamera : ::testing::Test {
    OrbitCamera()
    {
        pivot.setPosition(QVector3D(250, 175, 250));
        // The 45° turn makes the camera's local offset (0, 0, 250) a diagonal in world space, so
        // the orbit checks do not start on an axis.
        pivot.setTurnAngle(45);
        camera.setPosition(QVector3D(0, 0, 250));
        camera.setFocalLength(80);
        camera.setDepthOfView(10000);
        camera.setNearPlaneBias(10);
        camera.setTarget(&pivot);
    }
    Scene scene;
    // Members are initialised in declaration order, so the scene exists before the pivot is added
    // to it, and the camera becomes the pivot's child.
    BoxNode& pivot = scene.root().addNew<BoxNode>("cubeRAUMFIX");
    CameraNode& camera = pivot.addNew<CameraNode>("cam3D");
};

struct Viewport {
    int w, h;
};

// project() and unproject() invert each other, and agree with the matrices a renderer uses.
void expectConsistentProjection(const CameraNode& camera, Viewport v, const QVector3D& world)
{
    SCOPED_TRACE(QStringLiteral("viewport %1x%2").arg(v.w).arg(v.h).toStdString());
    const ProjectedPoint p = project(camera, v.w, v.h, world);
    // The tolerance is 0.05 cm.
    expectNear(unproject(camera, v.w, v.h, p.pixel.x(), p.pixel.y(), p.depth), world, 0.05f);

    // The reference path a renderer takes: clip coordinates, then division by w to get normalised
    // device coordinates.
    const QVector4D clip = camera.projectionMatrix(v.w, v.h) * camera.viewMatrix() * QVector4D(world, 1);
    const QVector3D ndc = clip.toVector3D() / clip.w();
    // NDC -1..1 maps to 0..width; y is flipped, so NDC +1 is pixel row 0.
    EXPECT_NEAR(p.pixel.x(), (ndc.x() + 1) / 2 * v.w, 0.05);
    EXPECT_NEAR(p.pixel.y(), (1 - ndc.y()) / 2 * v.h, 0.05);
    // NDC z -1..1 maps to depth 0..1.
    EXPECT_NEAR(p.depth, (ndc.z() + 1) / 2, 1e-3);

    const Ray ray = pickRay(camera, v.w, v.h, p.pixel.x(), p.pixel.y());
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
    const QVector3D toWorld = world - ray.origin;
    // A zero cross product means the point lies on the ray's line, and the positive dot product
    // below means it lies ahead of the origin.
    EXPECT_NEAR(QVector3D::crossProduct(toWorld, ray.direction).length(), 0, 0.05) << "world point off the ray";
    EXPECT_GT(QVector3D::dotProduct(toWorld, ray.direction), 0) << "ray points away";
}

} // namespace

TEST_F(PlanningCamera, RoomOriginIsLeftAndAboveTheFarCorner)
{
    fit(500, 500, 800, 600);
    const QPointF origin = project(camera, 800, 600, QVector3D(0, 0, 0)).pixel;
    const QPointF far = project(camera, 800, 600, QVector3D(500, 0, 500)).pixel;
    EXPECT_LT(origin.x(), far.x());
    EXPECT_LT(origin.y(), far.y());
    // The room centre (250, 0, 250) lands exactly on the viewport centre.
    EXPECT_EQ(project(camera, 800, 600, QVector3D(250, 0, 250)).pixel, QPointF(400, 300));
}

TEST_F(PlanningCamera, LargerViewportSideSpans600BySceneScale)
{
    camera.setSceneScale(2);
    // 300 cm across the wider side of either window shape.
    EXPECT_NEAR(project(camera, 800, 600, QVector3D(400, 0, 250)).pixel.x(), 800, 1e-3);
    EXPECT_NEAR(project(camera, 600, 800, QVector3D(250, 0, 100)).pixel.y(), 0, 1e-3);
    // Pixels stay square on the narrower side: 600 of 800 pixels covers 0.75 × 300 = 225 cm, so
    // the right edge is 112.5 cm from the centre.
    EXPECT_NEAR(project(camera, 600, 800, QVector3D(362.5f, 0, 250)).pixel.x(), 600, 1e-3);
}

TEST_F(PlanningCamera, FitShowsTheRoomWithAMarginInAnyWindowShape)
{
    // Landscape, portrait, a wide 3:1 and a square window.
    for (Viewport v : {Viewport{800, 600}, Viewport{600, 800}, Viewport{1200, 400}, Viewport{500, 500}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(v.w).arg(v.h).toStdString());
        fit(600, 300, v.w, v.h);
        for (QVector3D corner : {QVector3D(0, 0, 0), QVector3D(600, 0, 300)}) {
            const QPointF p = project(camera, v.w, v.h, corner).pixel;
            EXPECT_GT(p.x(), 0);
            EXPECT_LT(p.x(), v.w);
            EXPECT_GT(p.y(), 0);
            EXPECT_LT(p.y(), v.h);
        }
    }
    fit(600, 300, 800, 600);
    // 0.75 × 550 / 600.
    EXPECT_FLOAT_EQ(camera.sceneScale(), 0.6875f);
}

TEST_F(PlanningCamera, UnprojectedPixelGivesTheFloorPointUnderIt)
{
    fit(500, 500, 800, 600);
    const QPointF pixel = project(camera, 800, 600, QVector3D(123, 0, 321)).pixel;
    const QVector3D p = unproject(camera, 800, 600, pixel.x(), pixel.y());
    EXPECT_NEAR(p.x(), 123, 1e-3);
    EXPECT_NEAR(p.z(), 321, 1e-3);
    // Without a depth, unproject returns the point on the near plane, which this expectation puts
    // 1 cm in front of the camera.
    EXPECT_NEAR(p.y(), 9000 - 1, 1e-3); // on the near plane
}

TEST_F(PlanningCamera, ProjectionRoundTrips)
{
    fit(500, 500, 800, 600);
    // A floor corner, a point at mid-height, and one 1000 below the camera outside the room cover
    // both position and depth.
    for (Viewport v : {Viewport{800, 600}, Viewport{333, 777}})
        for (QVector3D p : {QVector3D(0, 0, 0), QVector3D(500, 250, 500), QVector3D(37, 8000, -12)})
            expectConsistentProjection(camera, v, p);
}

TEST_F(OrbitCamera, PerspectiveFieldOfViewFollowsFocalLength)
{
    // tan(fovy / 2) = (563 / 2) / (5 * 80): about 70 degrees.
    const float fovy = 2 * std::atan(1 / camera.projectionMatrix(1000, 563)(1, 1)) * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(fovy, 70.27, 0.01);
    // With square pixels, the x scale times the aspect 1000 / 563 equals the y scale.
    EXPECT_NEAR(camera.projectionMatrix(1000, 563)(0, 0) * 1000 / 563, camera.projectionMatrix(1000, 563)(1, 1),
                1e-4);
}

TEST_F(OrbitCamera, LooksAtItsTarget)
{
    const QVector3D eye = camera.absolutePosition();
    expectNear(camera.viewDirection(), (pivot.absolutePosition() - eye).normalized(), 1e-5f);
    // The up vector stays world +y although the parent pivot is turned.
    expectNear(camera.absoluteUp(), QVector3D(0, 1, 0), 1e-5f);
    const ProjectedPoint centre = project(camera, 800, 600, pivot.absolutePosition());
    EXPECT_NEAR(centre.pixel.x(), 400, 1e-3);
    EXPECT_NEAR(centre.pixel.y(), 300, 1e-3);

    // A light riding on the camera shines where the camera looks.
    LightNode& light = camera.addNew<LightNode>("lightSPOTCAM");
    // A newly added child light takes its direction from the camera.
    expectNear(light.absoluteDirection(), camera.viewDirection(), 1e-5f);
}

TEST_F(OrbitCamera, ProjectionRoundTrips)
{
    for (Viewport v : {Viewport{800, 600}, Viewport{600, 900}})
        for (QVector3D p : {QVector3D(250, 0, 250), QVector3D(0, 0, 0), QVector3D(400, 240, 90)})
            expectConsistentProjection(camera, v, p);
}

TEST_F(OrbitCamera, OrbitKeepsTheDistance)
{
    const struct {
        float pitch, turn;
    } moves[] = {{-20, 0}, {35, 0}, {0, 90}, {-10, -33}, {-500, 0}, {500, 12}};
    const QVector3D centre = pivot.absolutePosition();
    for (const auto& m : moves) {
        SCOPED_TRACE(QStringLiteral("pitch %1 turn %2").arg(m.pitch).arg(m.turn).toStdString());
        const QVector3D before = camera.absolutePosition();
        camera.moveAroundTarget(m.pitch, m.turn);
        const QVector3D after = camera.absolutePosition();
        EXPECT_NEAR(camera.distanceToTarget(), 250, 1e-2);
        expectNear(camera.viewDirection(), (centre - after).normalized(), 1e-4f);
        // Pitch sign decides height: negative raises the camera above the pivot, positive lowers
        // it, zero turns it at constant height.
        if (m.pitch < 0) {
            EXPECT_GT(after.y(), before.y()) << "a negative pitch lifts the camera";
        } else if (m.pitch > 0) {
            EXPECT_LT(after.y(), before.y()) << "a positive pitch lowers it";
        } else {
            EXPECT_NEAR(after.y(), before.y(), 1e-3);
        }
    }
}

TEST_F(OrbitCamera, OrbitStopsShortOfThePole)
{
    camera.moveAroundTarget(-500, 0);
    const QVector3D offset = camera.absolutePosition() - pivot.absolutePosition();
    // At least 249 of the 250 cm distance lies above the pivot, yet the horizontal offset stays
    // over 1 cm so the view direction never becomes parallel to up.
    EXPECT_GT(offset.y(), 249);
    EXPECT_GT(QVector2D(offset.x(), offset.z()).length(), 1); // still off the axis: the view stays defined
    const QMatrix4x4 view = camera.viewMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(view.constData()[i]));
}

TEST_F(OrbitCamera, TurnGoesRightHandedAboutTheUpAxis)
{
    camera.setTarget(nullptr);
    pivot.setTurnAngle(0);
    camera.setTarget(&pivot);
    // With the pivot unturned, local (0, 0, 250) turns to (250, 0, 0); added to the pivot at (250,
    // 175, 250) this gives (500, 175, 250).
    camera.moveAroundTarget(0, 90); // from +z of the pivot to +x
    expectNear(camera.absolutePosition(), QVector3D(500, 175, 250), 1e-3f);
}

TEST_F(OrbitCamera, AdjustDistanceScalesTheOffset)
{
    // 250 × 0.9 = 225, and 225 × 1.08 = 243; the local position scales with the distance.
    camera.adjustDistanceToTarget(0.9f);
    EXPECT_NEAR(camera.distanceToTarget(), 225, 1e-3);
    expectNear(camera.position(), QVector3D(0, 0, 225), 1e-3f);
    camera.adjustDistanceToTarget(1.08f);
    EXPECT_NEAR(camera.distanceToTarget(), 243, 1e-3);
}

TEST_F(OrbitCamera, WithoutTargetTheCameraUsesItsOwnDirection)
{
    // Two cameras targeting each other must still yield a finite view matrix.
    scene.root().addNew<CameraNode>("other").setTarget(&camera); // pointing at each other must not hang
    camera.setTarget(scene.findNode("other"));
    EXPECT_TRUE(std::isfinite(camera.viewMatrix()(0, 0)));

    // With no target, orbit and distance calls leave the position unchanged, the distance reads 0,
    // and the view follows the pivot's absolute direction.
    camera.setTarget(nullptr);
    camera.moveAroundTarget(10, 10);
    camera.adjustDistanceToTarget(2);
    EXPECT_EQ(camera.position(), QVector3D(0, 0, 250));
    EXPECT_EQ(camera.distanceToTarget(), 0);
    expectNear(camera.viewDirection(), pivot.absoluteDirection(), 1e-5f);

    Node& spot = scene.root().addNew(NodeKind::Dummy, "spot");
    camera.setTarget(&spot);
    // Deleting the targeted node clears the camera's target.
    scene.root().deleteChild(spot);
    EXPECT_EQ(camera.target(), nullptr);
}
