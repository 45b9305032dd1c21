// The soft shadow and the reflection pictures of the lighting presets, made from real frames of the
// planner's scene drawn offscreen.

#include "views_fixture.h"

#include "views/article_looks.h"
#include "views/mirrors.h"
#include "views/presets.h"
#include "views/reflections.h"
#include "views/view_modes.h"

#include "render/offscreen.h"
#include "render/renderer.h"

#include "engine/camera.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace duxo::views::test {
namespace {

// The one application of the program, which offscreen OpenGL needs before anything else.
struct Application {
    Application()
    {
        static int argc = 1;
        static char name[] = "views_reflections_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
};

// A kitchen in the 3D view whose viewer pictures are real frames: two cabinets on the front wall, one
// standing free in the room and a window, drawn offscreen through the planner's camera with its
// background, ambient light and fog.
struct Kitchen : Application, Session {
    Kitchen()
    {
        EXPECT_TRUE(context->isValid()) << context->errorString().toStdString();
        EXPECT_TRUE(renderer->initialize()) << renderer->errorString().toStdString();
        p.viewerWidth = 400;
        p.viewerHeight = 300;
        ui.snapshotSource = [this] { return frame(); };
        speedbutton3DClick(p);
        // From above the back of the room toward the front wall.
        p.nodes.cubeRAUMFIX->setTurnAngle(0);
        p.nodes.cubeRAUMFIX->setPosition({250, 50, 250});
        p.nodes.cam3D->setPosition({0, 180, 150});
        FENSTERANDFRONTMIRROR(p);
    }
    ~Kitchen()
    {
        context->makeCurrent();
        renderer.reset();
    }

    QImage frame()
    {
        render::RenderOptions options;
        options.background = p.viewerBackground;
        options.ambient = p.sceneAmbient;
        options.fog = {p.viewerFog.enabled, p.viewerFog.colour, p.viewerFog.start, p.viewerFog.end};
        options.offscreenSamples = 0;
        return renderer->renderToImage(p.scene, *p.currentCamera, {p.viewerWidth, p.viewerHeight}, options);
    }
    void choose(const QString& preset)
    {
        releasePresetButtons(p);
        p.controls.setDown(preset, true);
        CREATESHADOWS(p);
    }
    // Where a room point is seen in the viewer.
    QPoint pixelOf(const QVector3D& room) const
    {
        return engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, room).pixel.toPoint();
    }
    static QImage picture(const engine::Node& overlay) { return overlay.material().own.texture.image; }
    // The middle of a cabinet's front and of its top, in the room.
    static QVector3D frontOf(const engine::Node& cabinet) { return cabinet.localToAbsolute({55, -63, 50}); }
    static QVector3D topOf(const engine::Node& cabinet) { return cabinet.localToAbsolute({55, -30, 92}); }
    // The main and the accent front colours, as the front pass gives them.
    void glossyFronts(const QString& main, const QString& accent)
    {
        p.settings.aktFRONT = main;
        p.settings.aktFRONT2 = accent;
        planner::run(p.routines.FRONTWECHSEL);
    }

    std::unique_ptr<render::OffscreenContext> context = std::make_unique<render::OffscreenContext>();
    std::unique_ptr<render::Renderer> renderer = std::make_unique<render::Renderer>();
    engine::MeshNode& left = place(QStringLiteral("UE6110"), 20, 0);
    engine::MeshNode& right = place(QStringLiteral("UE6110"), 130, 0);
    engine::MeshNode& island = place(QStringLiteral("UE6110"), 100, 200);
    engine::MeshNode& window = place(QStringLiteral("xxF090"), 300, 0);
};

// A point of the floor that nothing stands on, in the middle of the view.
const QVector3D kFreeFloor{350, 0, 250};

int brightness(const QColor& c)
{
    return (c.red() + c.green() + c.blue()) / 3;
}

// How sharp a part of a picture is: the summed squares of the steps between horizontal neighbours.
qint64 sharpness(const QImage& picture, const QRect& part)
{
    qint64 sum = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left() + 1; x <= part.right(); ++x) {
            const int step = brightness(picture.pixelColor(x, y)) - brightness(picture.pixelColor(x - 1, y));
            sum += step * step;
        }
    }
    return sum;
}

void expectCoversTheViewer(const Kitchen& k, const engine::HudSpriteNode& overlay)
{
    EXPECT_TRUE(overlay.isVisible()) << overlay.name().toStdString();
    EXPECT_EQ(Kitchen::picture(overlay).size(), QSize(400, 300));
    EXPECT_EQ(Kitchen::picture(overlay).format(), QImage::Format_RGB888);
    EXPECT_EQ(QSizeF(overlay.width(), overlay.height()), QSizeF(k.p.viewerWidth, k.p.viewerHeight));
    EXPECT_EQ(overlay.pixelPosition(), QPointF(200, 150));
}

TEST(SoftShadow, SunnyPresetShowsTheSunsShadowsOnWhite)
{
    Kitchen k;
    // The sun above the back of the free-standing cabinet, whose front lies in its own shadow.
    k.p.nodes.sphereSONNE->setPosition({300, 5000, 200});
    k.choose(kSunny);

    const engine::HudSpriteNode& overlay = *k.p.nodes.hudSOFTSHADOW;
    expectCoversTheViewer(k, overlay);
    const QImage shadows = Kitchen::picture(overlay);
    EXPECT_GE(brightness(shadows.pixelColor(k.pixelOf(kFreeFloor))), 250) << "white fog over lit floor";
    EXPECT_NEAR(brightness(shadows.pixelColor(k.pixelOf(k.frontOf(k.island)))), 255 * (1 - 0.34), 8)
        << "the darkening of the sunny preset over white";
    EXPECT_FALSE(k.p.viewerFog.enabled);
}

TEST(FloorReflection, IsAddedWhereTheFloorIsSeen)
{
    Kitchen k;
    k.choose(kArtificial);

    planner::FixedNodes& n = k.p.nodes;
    expectCoversTheViewer(k, *n.hudBODENREF);
    const QImage reflection = Kitchen::picture(*n.hudBODENREF);
    EXPECT_GT(brightness(reflection.pixelColor(k.pixelOf(kFreeFloor))), 10) << "free floor";
    EXPECT_EQ(reflection.pixelColor(k.pixelOf(k.topOf(k.island))), QColor(Qt::black)) << "worktop";
    EXPECT_EQ(reflection.pixelColor(k.pixelOf(k.frontOf(k.island))), QColor(Qt::black)) << "front";
    // The overlay adds the picture where it was taken.
    const QImage added = k.frame();
    n.hudBODENREF->setVisible(false);
    const QImage plain = k.frame();
    const QPoint worktop = k.pixelOf(k.topOf(k.island));
    EXPECT_EQ(added.pixelColor(worktop), plain.pixelColor(worktop));
    EXPECT_GT(brightness(added.pixelColor(k.pixelOf(kFreeFloor))), brightness(plain.pixelColor(k.pixelOf(kFreeFloor))));
    n.hudBODENREF->setVisible(true);

    EXPECT_FALSE(n.mirrorBODEN->isVisible());
    EXPECT_FLOAT_EQ(n.mirrorBODEN->material().own.front.diffuse.w(), 0.1f);
    EXPECT_FALSE(k.p.viewerFog.enabled);
    EXPECT_EQ(k.p.viewerFog.colour, QColor(Qt::white));
    EXPECT_TRUE(n.shadowvolumeHAUPT->isActive());
    EXPECT_EQ(k.window.parent(), n.freeformSELFILUM);
    EXPECT_FALSE(n.hudSOFTSHADOW->isVisible()) << "no soft shadow by artificial light";
}

TEST(FloorReflection, TheFloorsGlossSelectsTheBlur)
{
    Kitchen k;
    const auto reflectionOn = [&k](const QString& floor) {
        k.p.settings.aktBODEN = floor;
        CREATEBODENREF(k.p);
        return Kitchen::picture(*k.p.nodes.hudBODENREF);
    };
    const QImage sharp = reflectionOn(QStringLiteral("BODEN13"));
    EXPECT_EQ(reflectionOn(QStringLiteral("BODEN1")), sharp) << "too short for a gloss character";
    const QImage light = reflectionOn(QStringLiteral("BODEN11"));
    const QImage strong = reflectionOn(QStringLiteral("BODEN12"));
    // Around the window seen in the floor.
    const QRect window(k.pixelOf({250, 0, 150}), k.pixelOf({350, 0, 200}));
    EXPECT_LT(sharpness(light, window), sharpness(sharp, window) * 2 / 3);
    EXPECT_LT(sharpness(strong, window), sharpness(light, window) / 3);
}

TEST(FrontReflection, IsAddedWhereTheFrontsAreSeenInPlaceOfTheirLayer)
{
    Kitchen k;
    k.glossyFronts(QStringLiteral("FLA01"), QStringLiteral("FME01"));
    engine::Material& front = *k.p.scene.materials().find(QStringLiteral("matFRONT1"));
    const QImage colour = front.texture.image;
    ASSERT_FALSE(front.secondTexture.isEmpty());
    k.choose(kArtificial);

    planner::FixedNodes& n = k.p.nodes;
    expectCoversTheViewer(k, *n.hudFRONTREF);
    const QImage reflection = Kitchen::picture(*n.hudFRONTREF);
    EXPECT_GT(brightness(reflection.pixelColor(k.pixelOf(k.frontOf(k.island)))), 10);
    EXPECT_EQ(reflection.pixelColor(k.pixelOf(kFreeFloor)), QColor(Qt::black)) << "floor";
    EXPECT_EQ(reflection.pixelColor(k.pixelOf(k.topOf(k.island))), QColor(Qt::black)) << "worktop";

    EXPECT_TRUE(front.secondTexture.isEmpty());
    EXPECT_EQ(front.texture.image, colour) << "the front pass gave the colour back";
    EXPECT_FALSE(front.ignoresFog);
    EXPECT_TRUE(n.hudBODENREF->isVisible());
    EXPECT_TRUE(n.freeformSELFILUM->isVisible());
    EXPECT_FALSE(n.mirrorFRONTVORN->isVisible());
    EXPECT_FALSE(n.mirrorFRONTLINKS->isVisible());
    EXPECT_EQ(k.window.parent(), n.freeformSELFILUM);
}

TEST(FrontReflection, AMainFrontOfType0ReflectsNothing)
{
    Kitchen k;
    // The accent front would reflect.
    k.glossyFronts(QStringLiteral("FME01"), QStringLiteral("FLA01"));
    k.p.nodes.hudFRONTREF->setVisible(true);
    const int snapshots = k.ui.snapshots;
    CREATEFRONTREF(k.p);
    EXPECT_FALSE(k.p.nodes.hudFRONTREF->isVisible());
    EXPECT_EQ(k.ui.snapshots, snapshots);
}

TEST(Presets, DrawEachPictureOnceAndTheFinishedViewLast)
{
    Kitchen k;
    k.glossyFronts(QStringLiteral("FLA01"), QStringLiteral("FME01"));
    // What each draw of the viewer was: a picture taken, or the view shown.
    QStringList draws;
    k.ui.snapshotSource = [&k, &draws] {
        draws << QStringLiteral("picture");
        return k.frame();
    };
    k.ui.onRender = [&k, &draws] {
        const planner::FixedNodes& n = k.p.nodes;
        draws << (n.hudFRONTREF->isVisible() && n.hudBODENREF->isVisible() && !k.p.viewerFog.enabled
                      ? QStringLiteral("finished view")
                      : QStringLiteral("view"));
    };
    const QStringList daylight{"picture", "picture", "picture", "picture", "picture", "finished view"};
    const std::pair<QString, QStringList> presets[] = {
        // The soft shadow, the floor's mirror and mask, the fronts' mirror and mask, and the view.
        {kSunny, daylight},
        {kCloudy, daylight},
        {kArtificial, {"picture", "picture", "picture", "picture", "finished view"}},
    };
    for (const auto& [preset, expected] : presets) {
        SCOPED_TRACE(preset.toStdString());
        draws.clear();
        k.choose(preset);
        EXPECT_EQ(draws, expected);
    }
}


// Appliances of stainless steel are lit as every other surface in every preset: the faces of a hood's
// chimney turned differently to the light differ, and none is blown out to white.
TEST(Presets, LightAppliancesLikeEveryOtherSurface)
{
    Kitchen k;
    const engine::MeshNode& hood = k.place(QStringLiteral("DH60W"), 420, 0);
    show3DLook(k.p);
    // In front of the hood, a little to its left.
    k.p.nodes.cubeRAUMFIX->setPosition({450, 200, 40});
    k.p.nodes.cam3D->setPosition({-70, 0, 250});
    const QPoint front = k.pixelOf(hood.localToAbsolute({30, -25.5f, 60}));
    const QPoint side = k.pixelOf(hood.localToAbsolute({16.5f, -12.5f, 60}));
    ASSERT_TRUE(QRect(0, 0, 400, 300).contains(front) && QRect(0, 0, 400, 300).contains(side));
    for (const QString& preset : {kArtificial, kCloudy, kSunny}) {
        SCOPED_TRACE(preset.toStdString());
        k.choose(preset);
        const QImage frame = k.frame();
        const QColor lit = frame.pixelColor(front);
        const QColor turned = frame.pixelColor(side);
        EXPECT_NE(lit, QColor(Qt::white));
        EXPECT_NE(turned, QColor(Qt::white));
        EXPECT_GE(std::abs(brightness(lit) - brightness(turned)), 8)
            << brightness(lit) << " and " << brightness(turned);
    }
}

} // namespace
} // namespace duxo::views::test
