// Planar mirrors, checked on pixels.

#include "gl_fixture.h"

using namespace duxo;
using namespace duxo::render;
using namespace duxo::render::testing;

namespace {

// This frame is smaller than the planning view's 640 × 512.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A mirror 200 × 200 standing in the plane z = 0 around (0, 100, 0), facing the camera 300 cm in
// front of it. The room it reflects holds a red bar behind the camera, 1000 wide, showing only its
// face toward the mirror, so it is seen in the mirror alone, and a blue box behind the mirror.
class Mirror : public GlTest {
protected:
    Mirror()
    {
        mirror.setPosition({0, 100, 0});
        mirror.setWidth(200);
        mirror.setHeight(200);
        // Only the subtree under room is reflected; the mirror and the camera lie outside it.
        mirror.setMirrorObject(&room);
        engine::Material& glass = mirror.material().own;
        glass.unlit = true;
        glass.blending = engine::BlendingMode::Transparency;
        // With alpha 0 the surface adds nothing, so the reflection shows unmixed; tests raise the
        // alpha to blend white over it.
        glass.front.diffuse = QVector4D(1, 1, 1, 0);

        bar.setPosition({0, 100, 400});
        bar.setSize(1000, 40, 40);
        // Only the face at z = 380, toward the mirror, is drawn. The camera at z = 300 looks
        // toward -z and never sees it directly. Reflected in z = 0, that face appears at z = -380,
        // which is what barImage aims at.
        bar.setFaces(engine::BoxFace::Back);
        paint(bar, QVector4D(1, 0, 0, 1));
        behind.setPosition({0, 100, -100});
        behind.setSize(40, 40, 40);
        paint(behind, QVector4D(0, 0, 1, 1));

        camera.setPosition({0, 100, 300});
        camera.setDirection({0, 0, -1});
        camera.setFocalLength(50);
        camera.setDepthOfView(5000);
    }
    static void paint(engine::Node& node, const QVector4D& colour)
    {
        node.material().own.unlit = true;
        node.material().own.front.diffuse = colour;
    }
    QImage draw(const RenderOptions& options = {})
    {
        return renderer->renderToImage(scene, camera, {kWidth, kHeight}, options);
    }
    QColor at(const QImage& image, const QVector3D& world) const
    {
        return pixelAt(image, engine::project(camera, kWidth, kHeight, world).pixel);
    }
    // The bar's mirror image at x: seen through the mirror for |x| up to about 230.
    static QVector3D barImage(float x) { return {x, 100, -380}; }

    engine::Scene scene;
    // This plain node only groups what the mirror reflects.
    engine::Node& room = scene.root().addNew<engine::Node>("projectedtextureCAM");
    engine::BoxNode& bar = room.addNew<engine::BoxNode>("bar");
    engine::BoxNode& behind = room.addNew<engine::BoxNode>("behind");
    engine::MirrorNode& mirror = scene.root().addNew<engine::MirrorNode>("mirrorFRONTVORN");
    engine::CameraNode& camera = scene.root().addNew<engine::CameraNode>("cam3D");
};

TEST_F(Mirror, ShowsWhatStandsBeforeItInsideItsRectangleOnly)
{
    const QImage image = draw();
    // The blue box at z = -100 lies on the line of sight to the image, yet red shows: the
    // reflection replaces what lies behind the mirror's plane.
    EXPECT_EQ(at(image, barImage(0)), QColor(Qt::red)) << "and not the blue box behind the mirror's plane";
    EXPECT_EQ(at(image, barImage(150)), QColor(Qt::red));
    EXPECT_EQ(at(image, barImage(400)), QColor(Qt::white)) << "beyond the mirror's edge";
    // The mirror spans y 0..200, so y = 220 shows the white background.
    EXPECT_EQ(at(image, {0, 220, 0}), QColor(Qt::white)) << "above the mirror";

    mirror.setVisible(false);
    EXPECT_EQ(at(draw(), barImage(0)), QColor(Qt::blue)) << "without the mirror the box behind it shows";
}

TEST_F(Mirror, WhatStandsBeforeTheMirrorHidesTheReflection)
{
    auto& post = scene.root().addNew<engine::BoxNode>("post");
    post.setPosition({-30, 100, 150});
    post.setSize(10, 10, 10);
    paint(post, QVector4D(0, 1, 0, 1));
    // The post at z = 150 is outside room, between camera and mirror, and is drawn over the
    // reflection.
    EXPECT_EQ(at(draw(), post.position()), QColor(Qt::green));
}

TEST_F(Mirror, ItsSurfaceIsBlendedOverTheReflectionByItsAlpha)
{
    // White over red with alpha a gives green and blue of 255·a: 0 → 0, 0.5 → 128, 1 → 255.
    const std::pair<float, QColor> cases[] = {
        {0.0f, QColor(255, 0, 0)}, {0.5f, QColor(255, 128, 128)}, {1.0f, QColor(255, 255, 255)}};
    for (const auto& [alpha, expected] : cases) {
        SCOPED_TRACE(alpha);
        mirror.material().own.front.diffuse.setW(alpha);
        const QColor seen = at(draw(), barImage(0));
        EXPECT_NEAR(seen.red(), expected.red(), 2);
        EXPECT_NEAR(seen.green(), expected.green(), 2);
        EXPECT_NEAR(seen.blue(), expected.blue(), 2);
    }
}

TEST_F(Mirror, AMaterialThatIgnoresFogStaysLightInBlackFog)
{
    // A fully opaque surface hides the reflection, so the pixel shows the surface material alone.
    mirror.material().own.front.diffuse.setW(1);
    RenderOptions blackFog;
    blackFog.fog = {.enabled = true, .colour = Qt::black, .start = 1, .end = 10};
    // The fog ends at 10 cm, so everything farther is fog coloured unless its material ignores
    // fog.
    EXPECT_EQ(at(draw(blackFog), barImage(0)), QColor(Qt::black));
    mirror.material().own.ignoresFog = true;
    EXPECT_EQ(at(draw(blackFog), barImage(0)), QColor(Qt::white));
}

TEST_F(Mirror, ShowsNothingToAnEyeBehindIt)
{
    mirror.material().own.front.diffuse.setW(1);
    // The camera now stands at z = -300 facing +z, behind the mirror's surface.
    camera.setPosition({0, 100, -300});
    camera.setDirection({0, 0, 1});
    EXPECT_EQ(at(draw(), {80, 100, 0}), QColor(Qt::red)) << "the bar beyond the mirror is seen through it";
}

} // namespace
