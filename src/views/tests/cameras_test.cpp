/*
 * Tests the planner's cameras on a Session fixture that drives the planner state directly: the
 * planning camera fitting rooms of several shapes into viewers of several shapes, the camera reset
 * in the planning and the 3D view, and the three camera slots that follow the 3D camera and are
 * recalled by their keys.
 */
#include "views_fixture.h"

#include "views/cameras.h"
#include "views/mirrors.h"
#include "views/presets.h"
#include "views/self_lit.h"
#include "views/view_modes.h"

#include "engine/camera.h"
#include "scene/camera_reset.h"

#include <gtest/gtest.h>

namespace duxo::views::test {
namespace {

// Passes when the two points lie within 1e-3 of each other; on failure it prints the actual point.
void expectNear(const QVector3D& actual, const QVector3D& expected, const char* what)
{
    EXPECT_LT((actual - expected).length(), 1e-3f) << what << ": (" << actual.x() << ", " << actual.y() << ", "
                                                   << actual.z() << ")";
}

TEST(ViewCameras, PlanningFitShowsTheWholeRoomInAnyViewerShape)
{
    Session s;
    engine::CameraNode& camera = *s.p.nodes.camAUF;
    struct Case {
        float width, depth;
        int w, h;
    };
    // Wide and deep rooms in landscape and portrait viewers, plus extreme shapes such as a 1920 ×
    // 400 viewer.
    for (const Case c : {Case{600, 300, 800, 600}, Case{300, 600, 800, 600}, Case{600, 300, 600, 800},
                         Case{500, 500, 1920, 400}, Case{800, 200, 400, 1600}, Case{250, 900, 1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.depth << " room in " << c.w << " x " << c.h);
        s.p.aktRAUMBREITE = c.width;
        s.p.aktRAUMTIEFE = c.depth;
        s.p.viewerWidth = c.w;
        s.p.viewerHeight = c.h;
        scene::CAMAUFEINBOXEN(s.p);
        // For 1920 × 400 and a 500 × 500 room: min(4.8, 0.2083) × 550 / 500 ≈ 0.229.
        EXPECT_FLOAT_EQ(camera.sceneScale(), std::min(float(c.w) / c.h, float(c.h) / c.w) * 550 / std::max(c.width, c.depth));
        expectNear(camera.position(), {c.width / 2, 9000, c.depth / 2}, "over the room's middle");

        // Every corner of the room lies inside the picture, a margin of at least 4 % of the shorter side away
        // from its edges.
        const double margin = 0.04 * std::min(c.w, c.h);
        for (const QVector3D corner : {QVector3D(0, 0, 0), QVector3D(c.width, 0, 0), QVector3D(0, 0, c.depth),
                                       QVector3D(c.width, 0, c.depth)}) {
            // Projects each floor corner (y 0) to the viewer's pixels.
            const QPointF at = engine::project(camera, c.w, c.h, corner).pixel;
            EXPECT_GE(at.x(), margin);
            EXPECT_LE(at.x(), c.w - margin);
            EXPECT_GE(at.y(), margin);
            EXPECT_LE(at.y(), c.h - margin);
        }
    }
    // 0.75 × 550 / 600.
    s.p.aktRAUMBREITE = 600;
    s.p.aktRAUMTIEFE = 300;
    s.p.viewerWidth = 800;
    s.p.viewerHeight = 600;
    scene::CAMAUFEINBOXEN(s.p);
    // Checks the formula above against a fixed number: 800 × 600 gives 0.75, times 550 / 600 is
    // 0.6875.
    EXPECT_FLOAT_EQ(camera.sceneScale(), 0.6875f);
}

TEST(ViewCameras, ResetRebuildsOnlyThe3DView)
{
    Session s;
    // The "xxF" in the article number makes this item a window.
    engine::Node& window = s.place(QStringLiteral("xxF090"), 100, 0);
    s.p.aktRAUMBREITE = 400;
    s.p.aktRAUMTIEFE = 300;

    // In the planning view the reset moves only the pivot, to the room's middle in x and z; it
    // starts no timer and leaves the window in the room group.
    scene::Kameraszurcksetzen1Click(s.p);
    EXPECT_TRUE(s.planning());
    EXPECT_EQ(s.timerStarts, 0);
    EXPECT_EQ(window.parent(), s.p.nodes.freeformARTIKEL) << "the 3D view is not built";
    expectNear(s.p.nodes.cubeRAUMFIX->position(), {200, 155, 150}, "pivot");

    speedbutton3DClick(s.p);
    // Looking from the other side of the window, its pane shows the picture as loaded.
    s.p.nodes.cubeRAUMFIX->setTurnAngle(-45);
    FENSTERANDFRONTMIRROR(s.p);
    ASSERT_EQ(windowPane(window)->tag(), 0);
    s.p.nodes.cam3D->setPosition({0, 80, 400});
    // In the 3D view the reset starts the timer once, puts the camera at (0, 0, 250) with a pivot
    // turn of 50, and turns the window's pane tag from 0 to 1.
    scene::Kameraszurcksetzen1Click(s.p);
    EXPECT_TRUE(s.in3D());
    EXPECT_EQ(s.timerStarts, 1);
    EXPECT_TRUE(s.timerRunning);
    expectNear(s.p.nodes.cam3D->position(), {0, 0, 250}, "camera");
    EXPECT_FLOAT_EQ(s.p.nodes.cubeRAUMFIX->turnAngle(), 50);
    EXPECT_EQ(windowPane(window)->tag(), 1) << "the panes are turned for the reset camera";
}

TEST(ViewCameras, SlotsFollowTheCameraAndAreRecalledByTheirKeys)
{
    Session s;
    planner::FixedNodes& n = s.p.nodes;
    speedbutton3DClick(s.p);
    // Entering the 3D view selects slot 1.
    ASSERT_EQ(s.p.aktCAM, 1);

    // The user moves the camera: slot 1 follows.
    n.cubeRAUMFIX->setPosition({120, 140, 80});
    n.cubeRAUMFIX->setTurnAngle(-100);
    n.cam3D->setPosition({0, 30, 310});
    // Copies the camera's y and z and the pivot's position and turn into the slot of `aktCAM`.
    storeCameraSlot(s.p);
    const planner::CameraSlot& one = s.p.camSlots[0];
    EXPECT_EQ((std::array{one.camY, one.camZ, one.pivotX, one.pivotY, one.pivotZ, one.pivotTurn}),
              (std::array{30.0f, 310.0f, 120.0f, 140.0f, 80.0f, -100.0f}));

    // Key 2 while a preset is shown: the preset is left and slot 2 is taken with its initial values.
    ASSERT_TRUE(presetShown(s.p));
    cameraKey(s.p, 2);
    EXPECT_FALSE(presetShown(s.p));
    EXPECT_EQ(s.p.aktCAM, 2);
    expectNear(n.cam3D->position(), {0, 0, 250}, "camera of slot 2");
    expectNear(n.cubeRAUMFIX->position(), {250, 175, 250}, "pivot of slot 2");
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->turnAngle(), -40);
    // Moving now changes slot 2, not slot 1.
    n.cubeRAUMFIX->setTurnAngle(-10);
    storeCameraSlot(s.p);
    EXPECT_FLOAT_EQ(s.p.camSlots[1].pivotTurn, -10);
    EXPECT_FLOAT_EQ(s.p.camSlots[0].pivotTurn, -100);

    cameraKey(s.p, 1);
    expectNear(n.cubeRAUMFIX->position(), {120, 140, 80}, "pivot of slot 1");
    expectNear(n.cam3D->position(), {0, 30, 310}, "camera of slot 1");
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->turnAngle(), -100);

    // Not in the planning view, and only for the three slots.
    cameraKey(s.p, 4);
    EXPECT_EQ(s.p.aktCAM, 1);
    speedbuttonPLANENClick(s.p);
    cameraKey(s.p, 3);
    EXPECT_EQ(s.p.aktCAM, 1);
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->turnAngle(), -100);
}

} // namespace
} // namespace duxo::views::test
