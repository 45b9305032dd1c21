/*
 * Tests picking against scene nodes through a camera. The fixture builds a top-down orthogonal
 * plan view over a 500 × 500 room, with an unpickable floor and an article container from the
 * shared article-tree helpers. The tests cover point picks, skipping of hidden and unpickable
 * nodes, outline rather than bounding-box hits, rectangle picks sorted nearest first and capped,
 * and unprojection of a pixel back onto the floor. A final test uses a perspective camera orbiting
 * a pivot to check that depth decides between overlapping nodes.
 */
#include "engine/picking.h"
#include "engine/tests/articletree.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

using namespace duxo::engine;
using namespace duxo::engine::plantree;

namespace {

// Viewport size in pixels, used for every projection and pick.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// The planning view of a 500 × 500 room: the top-down orthogonal camera fitted to the viewport,
// the floor (not pickable) and the article container.
class PlanningView : public ::testing::Test {
protected:
    PlanningView()
    {
        // The floor shows only its inward-facing bottom and is not pickable, so it never takes a
        // pick meant for an article.
        auto& floor = root.addNew<BoxNode>("cubeBODEN");
        floor.setPosition({250.0f, 125.0f, 250.0f});
        floor.setSize(500.0f, 250.0f, 500.0f);
        floor.setFaces(BoxFace::Bottom);
        floor.setNormalsInward(true);
        floor.setPickable(false);

        camera.setStyle(CameraStyle::Orthogonal);
        // The camera looks straight down from 9000 cm with up along -Z, so room X runs right and
        // room Z runs down the screen. A depth of view of 10000 reaches past the floor.
        camera.setPosition({250.0f, 9000.0f, 250.0f});
        camera.setDirection({0.0f, -1.0f, 0.0f});
        camera.setUp({0.0f, 0.0f, -1.0f});
        camera.setDepthOfView(10000.0f);
        camera.setFocalLength(0.16f);
        // r = min(1280 / 1024, 1024 / 1280) = 0.8, so the scene scale is 0.8 × 550 / 500 = 0.88.
        const float r = std::min(float(kWidth) / kHeight, float(kHeight) / kWidth);
        camera.setSceneScale(r * 550.0f / 500.0f);
    }

    // Projects a floor point (y = 0) to its pixel.
    QPointF pixelOf(float x, float z) const { return project(camera, kWidth, kHeight, {x, 0.0f, z}).pixel; }
    Node* pickAt(QPointF pixel) { return pick(root, camera, kWidth, kHeight, pixel.x(), pixel.y()); }
    std::vector<PickedNode> pickIn(QPointF corner1, QPointF corner2, int maxCount = 64)
    {
        return pickRect(root, camera, kWidth, kHeight, QRectF(corner1, corner2), maxCount);
    }

    // Declared before camera and container, because their initialisers add children to it and
    // members are built in declaration order.
    Node root;
    CameraNode& camera = root.addNew<CameraNode>("camAUF");
    MeshNode& container = addContainer(root);
};

TEST_F(PlanningView, PlanSymbolIsPickedInsideItsOutlineOnly)
{
    // 60 × 56 at plan (100, 60): room X 100..160, Z 60..116. Its taller parts are hidden, its
    // label over it is a text even when pickable.
    MeshNode& article = addArticle(container, "ARTIKEL_A_1001", {100.0f, 60.0f, 0.0f}, {.parts = 2});
    article.findChild("neuARTIKELTEXT")->setPickable(true);

    struct Probe {
        float x, z;   // room point
        float dx, dy; // pixels from its pixel
        bool hit;
    };
    // Probes lie on the outline's four edges. Two pixels outside misses, and one pixel inside
    // hits. At about 0.53 cm per pixel, that is roughly 1 cm either side of the edge.
    const Probe probes[] = {
        {130.0f, 88.0f, 0.0f, 0.0f, true},
        {100.0f, 88.0f, -2.0f, 0.0f, false}, {100.0f, 88.0f, 1.0f, 0.0f, true},
        {160.0f, 88.0f, 2.0f, 0.0f, false},  {160.0f, 88.0f, -1.0f, 0.0f, true},
        {130.0f, 60.0f, 0.0f, -2.0f, false}, {130.0f, 60.0f, 0.0f, 1.0f, true},
        {130.0f, 116.0f, 0.0f, 2.0f, false}, {130.0f, 116.0f, 0.0f, -1.0f, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "room " << p.x << ", " << p.z << " + pixels " << p.dx << ", " << p.dy);
        // Only the article itself is expected on a hit, never its label child, even though the
        // label was made pickable.
        EXPECT_EQ(pickAt(pixelOf(p.x, p.z) + QPointF(p.dx, p.dy)), p.hit ? &article : nullptr);
    }
}

TEST_F(PlanningView, HiddenAndUnpickableNodesAreSkipped)
{
    MeshNode& article = addArticle(container, "ARTIKEL_A_1001", {100.0f, 60.0f, 0.0f}, {.parts = 1});
    Node& part = *article.findChild("K_PART0");
    // An unpickable node above the article must not shadow it.
    auto& cover = root.addNew<BoxNode>("cover"); // over the article, not pickable
    cover.setPosition({130.0f, 200.0f, 88.0f});
    cover.setSize(100.0f, 10.0f, 100.0f);
    cover.setPickable(false);
    const QPointF centre = pixelOf(130.0f, 88.0f);

    EXPECT_EQ(pickAt(centre), &article);
    article.setPickable(false);
    EXPECT_EQ(pickAt(centre), nullptr);
    article.setPickable(true);
    article.setVisible(false);
    part.setVisible(true); // shown, but its article is hidden
    // Hiding the article hides its subtree for picking, whatever its children's own visibility.
    EXPECT_EQ(pickAt(centre), nullptr);
    article.setVisible(true);
    // Once the article is visible again, its shown part is returned, because the part's top is
    // nearer to the camera.
    EXPECT_EQ(pickAt(centre), &part) << "the part's top is nearer than the plan symbol";
}

TEST_F(PlanningView, ShapesArePickedByTheirOutlineNotTheirBounds)
{
    auto& sphere = root.addNew<SphereNode>("sphereSONNE");
    sphere.setRadius(20.0f);
    sphere.setPosition({100.0f, 20.0f, 300.0f});
    auto& cylinder = root.addNew<CylinderNode>("cylinder");
    cylinder.setRadius(20.0f);
    cylinder.setHeight(40.0f);
    cylinder.setPosition({200.0f, 20.0f, 300.0f});
    auto& plane = root.addNew<PlaneNode>("plane");
    plane.setWidth(40.0f);
    plane.setHeight(40.0f);
    plane.setDirection({0.0f, 1.0f, 0.0f}); // facing up
    plane.setPosition({300.0f, 1.0f, 300.0f});
    auto& bottomOnly = root.addNew<BoxNode>("bottomOnly");
    bottomOnly.setSize(40.0f, 40.0f, 40.0f);
    bottomOnly.setFaces(BoxFace::Bottom);
    bottomOnly.setPosition({400.0f, 20.0f, 300.0f});

    for (const Node* node : std::initializer_list<const Node*>{&sphere, &cylinder, &plane, &bottomOnly}) {
        SCOPED_TRACE(node->name().toStdString());
        const QVector3D at = node->position();
        EXPECT_EQ(pickAt(pixelOf(at.x(), at.z())), node);
        // 18 cm off the centre along both axes: within the bounds, outside a round outline.
        const bool round = node == &sphere || node == &cylinder;
        EXPECT_EQ(pickAt(pixelOf(at.x() + 18.0f, at.z() + 18.0f)), round ? nullptr : node);
    }
}

TEST_F(PlanningView, RectanglePickReturnsTheNodesInsideNearestFirst)
{
    MeshNode& base = addArticle(container, "ARTIKEL_A_1001", {100.0f, 60.0f, 0.0f}, {.parts = 2});
    MeshNode& wallUnit = addArticle(container, "ARTIKEL_B_1002", {200.0f, 60.0f, 150.0f});
    addArticle(container, "ARTIKEL_C_1003", {400.0f, 300.0f, 0.0f});

    // From room (90, 50) to (230, 70): over the back edges of A and B only.
    for (const auto& [from, to] : {std::pair{pixelOf(90.0f, 50.0f), pixelOf(230.0f, 70.0f)},
                                   std::pair{pixelOf(230.0f, 70.0f), pixelOf(90.0f, 50.0f)}}) {
        const std::vector<PickedNode> picked = pickIn(from, to);
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_EQ(picked[0].node, &wallUnit) << "the wall unit stands higher, nearer to the camera";
        EXPECT_EQ(picked[1].node, &base);
        EXPECT_EQ(picked[0].kind, NodeKind::Mesh);
        EXPECT_EQ(picked[1].kind, NodeKind::Mesh);
    }
    // A rectangle over empty floor picks nothing.
    EXPECT_TRUE(pickIn(pixelOf(300.0f, 150.0f), pixelOf(350.0f, 200.0f)).empty());
}

TEST_F(PlanningView, RectanglePickIsCapped)
{
    // A 10 × 10 grid of 10 cm articles 45 cm apart, spanning room 20..425 in both axes, all inside
    // the view.
    for (int i = 0; i < 100; ++i) {
        addArticle(container, QStringLiteral("ARTIKEL_X_%1").arg(1001 + i),
                   {20.0f + 45.0f * float(i % 10), 20.0f + 45.0f * float(i / 10), 0.0f},
                   {.size = {10.0f, 10.0f, 10.0f}});
    }
    const QPointF topLeft(0.0, 0.0), bottomRight(kWidth, kHeight);
    for (const int cap : {64, 10}) {
        const std::vector<PickedNode> picked = pickIn(topLeft, bottomRight, cap);
        QSet<Node*> distinct;
        for (const PickedNode& p : picked)
            distinct.insert(p.node);
        // Exactly cap entries come back, and no node appears twice.
        EXPECT_EQ(picked.size(), size_t(cap));
        EXPECT_EQ(distinct.size(), cap);
    }
    // Without a cap argument, pickRect returns at most 64 entries.
    EXPECT_EQ(pickRect(root, camera, kWidth, kHeight, QRectF(topLeft, bottomRight)).size(), 64u);
}

TEST_F(PlanningView, UnprojectedPixelGivesTheFloorPointUnderIt)
{
    // The larger viewport side spans 600 / scale cm, centred on the camera; room X runs to the
    // right and room Z down the screen.
    const double cmPerPixel = 600.0 / camera.sceneScale() / kWidth;
    for (const QPointF pixel : {QPointF(0, 0), QPointF(640, 512), QPointF(1279, 1023), QPointF(333, 777)}) {
        SCOPED_TRACE(testing::Message() << "pixel " << pixel.x() << ", " << pixel.y());
        const QVector3D point = unproject(camera, kWidth, kHeight, pixel.x(), pixel.y());
        EXPECT_NEAR(point.x(), 250.0 + (pixel.x() - 640.0) * cmPerPixel, 0.5);
        EXPECT_NEAR(point.z(), 250.0 + (pixel.y() - 512.0) * cmPerPixel, 0.5);
        // Projecting the floor point again must land within 0.01 pixel of where it started.
        const QPointF back = pixelOf(point.x(), point.z());
        EXPECT_NEAR(back.x(), pixel.x(), 0.01);
        EXPECT_NEAR(back.y(), pixel.y(), 0.01);
    }
}

TEST(Picking, NearerOfTwoOverlappingNodesWinsInPerspective)
{
    // The 3D camera: a perspective camera orbiting the pivot cubeRAUMFIX and aimed at it.
    Node root;
    // The pivot has no faces and is not pickable, so it only carries the camera's orbit.
    auto& pivot = root.addNew<BoxNode>("cubeRAUMFIX");
    pivot.setPosition({250.0f, 175.0f, 250.0f});
    pivot.setSize(10.0f, 10.0f, 10.0f);
    pivot.setFaces({});
    pivot.setTurnAngle(45.0f);
    pivot.setPickable(false);
    auto& camera = pivot.addNew<CameraNode>("cam3D");
    camera.setPosition({0.0f, 0.0f, 250.0f});
    // Scales the focal length with the viewport height: 80 × 1024 / 563 ≈ 145.5.
    camera.setFocalLength(80.0f * kHeight / 563.0f);
    camera.setDepthOfView(10000.0f);
    camera.setNearPlaneBias(10.0f);
    camera.setTarget(&pivot);
    camera.moveAroundTarget(-30.0f, 0.0f); // look down into the room

    const QVector3D eye = camera.absolutePosition(), centre = pivot.absolutePosition();
    // Places a 20 cm box at a fraction of the way from the eye to the pivot. Every such box lies
    // on one ray from the eye, so both boxes cover the same pixel.
    const auto box = [&](const QString& name, float along) -> BoxNode& {
        auto& b = root.addNew<BoxNode>(name);
        b.setSize(20.0f, 20.0f, 20.0f);
        b.setPosition(eye + (centre - eye) * along);
        return b;
    };
    // Added far one first, so that tree order cannot decide.
    BoxNode& far = box("far", 0.7f);
    BoxNode& near = box("near", 0.4f);
    const QPointF pixel = project(camera, kWidth, kHeight, near.position()).pixel;

    EXPECT_EQ(pick(root, camera, kWidth, kHeight, pixel.x(), pixel.y()), &near);
    near.setVisible(false);
    // With the near box hidden, the pick falls through to the far box behind it.
    EXPECT_EQ(pick(root, camera, kWidth, kHeight, pixel.x(), pixel.y()), &far);
    near.setVisible(true);
    const std::vector<PickedNode> picked
        = pickRect(root, camera, kWidth, kHeight, QRectF(pixel - QPointF(2, 2), pixel + QPointF(2, 2)));
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].node, &near);
    EXPECT_EQ(picked[1].node, &far);
}

} // namespace
