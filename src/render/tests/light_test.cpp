// Lighting, shadows, fog, back-face culling, the reflection layer and projected pictures, checked on
// pixels.

#include "gl_fixture.h"

using namespace duxo;
using namespace duxo::render;
using namespace duxo::render::testing;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A grey box of 100 cm at the origin seen by a perspective camera from the front right above.
class LitBox : public GlTest {
protected:
    LitBox()
    {
        box.setSize(100, 100, 100);
        box.material().own.front.diffuse = QVector4D(0.8f, 0.8f, 0.8f, 1);
        camera.setPosition({300, 200, 300});
        camera.setTarget(&box);
        camera.setFocalLength(50);
        camera.setDepthOfView(5000);
    }
    QImage draw(const RenderOptions& options = {})
    {
        return renderer->renderToImage(scene, camera, {kWidth, kHeight}, options);
    }
    QColor at(const QImage& image, const QVector3D& world) const
    {
        return pixelAt(image, engine::project(camera, kWidth, kHeight, world).pixel);
    }
    // A parallel light shining from +x onto the right face.
    engine::LightNode& addSunFromTheRight()
    {
        auto& sun = scene.root().addNew<engine::LightNode>("lightSONNE");
        sun.setStyle(engine::LightStyle::Parallel);
        sun.setSpotDirection({-1, 0, 0});
        return sun;
    }

    engine::Scene scene;
    engine::BoxNode& box = scene.root().addNew<engine::BoxNode>("cube");
    engine::CameraNode& camera = scene.root().addNew<engine::CameraNode>("cam3D");
    const QVector3D rightFace{50, 0, 0}, frontFace{0, 0, 50}, topFace{0, 50, 0};
};

TEST_F(LitBox, ParallelLightBrightensTheFaceItShinesOn)
{
    engine::LightNode& sun = addSunFromTheRight();

    RenderOptions onBlack;
    onBlack.background = Qt::black;
    const QImage image = draw(onBlack);
    EXPECT_GT(brightness(at(image, rightFace)), 180);
    EXPECT_GT(brightness(at(image, frontFace)), 0) << "the scene ambient lights the rest";
    EXPECT_GT(brightness(at(image, rightFace)), brightness(at(image, frontFace)) + 100);

    sun.setShining(false);
    EXPECT_LT(brightness(at(draw(), rightFace)), 30);
}

TEST_F(LitBox, SpotLightsOnlyWithinItsCutOff)
{
    // A spot high above the box's top face, pointing down, narrow enough to light only its middle.
    auto& spot = scene.root().addNew<engine::LightNode>("lightSPOT");
    spot.setStyle(engine::LightStyle::Spot);
    spot.setPosition({0, 1000, 0});
    spot.setSpotDirection({0, -1, 0});
    spot.setSpotCutOff(2);
    const QImage image = draw();
    EXPECT_GT(brightness(at(image, topFace)), 150);
    EXPECT_LT(brightness(at(image, {40, 50, 40})), 30);
}

TEST_F(LitBox, FogCoversWhatLiesBeyondItsEnd)
{
    addSunFromTheRight();
    RenderOptions options;
    options.background = Qt::black;
    options.fog = {.enabled = true, .colour = QColor(0, 0, 255), .start = 1, .end = 10};
    EXPECT_EQ(at(draw(options), rightFace), QColor(0, 0, 255));
    options.fog = {.enabled = true, .colour = QColor(0, 0, 255), .start = 5000, .end = 6000};
    EXPECT_GT(brightness(at(draw(options), rightFace)), 180);
}

TEST_F(LitBox, FogEndingWithinASurfaceLeavesItsNearPartShowing)
{
    addSunFromTheRight();
    RenderOptions options;
    options.background = Qt::black;
    // The box's nearest corner is about 390 cm from the eye along its axis, its far side beyond 450.
    options.fog = {.enabled = true, .colour = QColor(0, 0, 255), .start = 1, .end = 450};
    const QImage image = draw(options);
    EXPECT_GT(at(image, {50, 45, 45}).red(), 10) << "the near part keeps some of its own colour";
    EXPECT_EQ(at(image, {50, -45, -45}), QColor(0, 0, 255)) << "the far part is fog";
}

TEST_F(LitBox, BackFacesAreNotDrawn)
{
    // Only the right face, turned inward: the camera sees its back, and through it.
    box.setFaces(engine::BoxFace::Right);
    engine::Material& m = box.material().own;
    m.unlit = true;
    m.front.diffuse = QVector4D(1, 0, 0, 1);
    m.back.diffuse = QVector4D(0, 1, 0, 1);
    EXPECT_EQ(at(draw(), rightFace), QColor(255, 0, 0));
    box.setNormalsInward(true);
    EXPECT_EQ(at(draw(), rightFace), QColor(Qt::white));
    box.setScale({-1, 1, 1}); // mirrored, the inward face turns toward the camera again
    box.setPosition({-100, 0, 0});
    EXPECT_EQ(at(draw(), rightFace - QVector3D(200, 0, 0)), QColor(255, 0, 0));
}

TEST_F(LitBox, ReflectionLayerIsAddedOverTheBase)
{
    engine::Material& m = box.material().own;
    m.unlit = true;
    m.front.diffuse = QVector4D(0.2f, 0.2f, 0.2f, 1);
    const int plain = brightness(at(draw(), rightFace));

    engine::Material layer;
    layer.blending = engine::BlendingMode::Additive;
    layer.unlit = true;
    layer.front.diffuse = QVector4D(0.5f, 0.5f, 0.5f, 1);
    layer.texture.image = filledImage(Qt::white);
    layer.texture.mode = engine::TextureMode::Modulate;
    layer.texture.mapping = engine::TextureMapping::CubeMap;
    scene.materials().add("matFRONTREF", layer);
    m.secondTexture = "matFRONTREF";
    EXPECT_NEAR(brightness(at(draw(), rightFace)), plain + 128, 4);
}

// A floor 400 × 400 seen from straight above with a block floating over it; a parallel light
// falling at 45 degrees toward +x throws the block's shadow 100 cm beside it.
class Shadow : public GlTest {
protected:
    Shadow()
    {
        auto& floor = volume.addNew<engine::PlaneNode>("floor");
        floor.setWidth(400);
        floor.setHeight(400);
        floor.setDirection({0, 1, 0}); // facing up
        floor.setUp({0, 0, -1});
        auto& block = volume.addNew<engine::BoxNode>("block");
        block.setPosition({0, 100, 0});
        block.setSize(40, 10, 40);
        block.setCastsShadow(true);
        sun.setStyle(engine::LightStyle::Parallel);
        sun.setSpotDirection(QVector3D(1, -1, 0).normalized());
        volume.lights().push_back(&sun);
        volume.setActive(true);
        volume.setDarkening({0, 0, 0, 0.5f});

        camera.setStyle(engine::CameraStyle::Orthogonal);
        camera.setPosition({0, 1000, 0});
        camera.setDirection({0, -1, 0});
        camera.setUp({0, 0, -1});
        camera.setDepthOfView(5000);
    }
    int floorBrightness(const QVector3D& point, const RenderOptions& options = {})
    {
        const QImage image = renderer->renderToImage(scene, camera, {kWidth, kHeight}, options);
        return brightness(pixelAt(image, engine::project(camera, kWidth, kHeight, point).pixel));
    }

    engine::Scene scene;
    engine::ShadowVolumeNode& volume = scene.root().addNew<engine::ShadowVolumeNode>("shadowvolumeHAUPT");
    engine::LightNode& sun = scene.root().addNew<engine::LightNode>("lightSONNE");
    engine::CameraNode& camera = scene.root().addNew<engine::CameraNode>("camAUF");
    const QVector3D inShadow{100, 0, 0}, inLight{-100, 0, 0};
};

TEST_F(Shadow, CasterDarkensTheFloorWhereItHidesTheLight)
{
    const int lit = floorBrightness(inLight);
    EXPECT_GT(lit, 100);
    EXPECT_NEAR(floorBrightness(inShadow), lit / 2, 6) << "darkened by half";
    EXPECT_NEAR(floorBrightness({100, 0, 30}), lit, 3) << "beside the shadow";
}

TEST_F(Shadow, ShadowsCanBeSwitchedOff)
{
    const int lit = floorBrightness(inLight);
    RenderOptions noShadows;
    noShadows.shadows = false;
    EXPECT_NEAR(floorBrightness(inShadow, noShadows), lit, 3) << "off in the options";
    volume.setActive(false);
    EXPECT_NEAR(floorBrightness(inShadow), lit, 3) << "inactive volume";
    volume.setActive(true);
    sun.setShining(false);
    EXPECT_EQ(floorBrightness(inShadow), floorBrightness(inLight)) << "its light is off";
}

TEST_F(Shadow, DarkensTheFramePaintedOverByFog)
{
    // A picture taken in white fog shows the shadows alone.
    RenderOptions whiteFog;
    whiteFog.fog = {.enabled = true, .colour = Qt::white, .start = 1, .end = 10};
    EXPECT_EQ(floorBrightness(inLight, whiteFog), 255);
    EXPECT_NEAR(floorBrightness(inShadow, whiteFog), 128, 2);
}

TEST_F(Shadow, MapIsDrawnAgainOnlyWhenTheCastersOrTheLightChange)
{
    const int lit = floorBrightness(inLight);
    const int renders = renderer->stats().shadowMapRenders;
    camera.setPosition({10, 1000, 0});
    const QVector3D shadowSeenFromHere = inShadow;
    EXPECT_NEAR(floorBrightness(shadowSeenFromHere), lit / 2, 6) << "the camera alone moved";
    EXPECT_EQ(renderer->stats().shadowMapRenders, renders);

    auto& block = *volume.findChild("block");
    block.setPosition({0, 100, 120}); // the shadow now falls around (100, 0, 120)
    EXPECT_NEAR(floorBrightness(inShadow), lit, 3) << "a caster moved";
    EXPECT_NEAR(floorBrightness({100, 0, 120}), lit / 2, 6);
    EXPECT_EQ(renderer->stats().shadowMapRenders, renders + 1);

    sun.setSpotDirection(QVector3D(-1, -1, 0).normalized()); // now toward -x
    EXPECT_NEAR(floorBrightness({-100, 0, 120}), lit / 2, 6) << "the light turned";
    EXPECT_EQ(renderer->stats().shadowMapRenders, renders + 2);
}

TEST_F(Shadow, MapIsKeptWhenACastersBufferIsMadeAgainWithTheSameShape)
{
    // A tile over the far side of the floor; its shadow falls toward +x.
    auto& tile = volume.addNew<engine::MeshNode>("tile");
    engine::MeshObject square;
    square.vertices = {{-140, 0, -20}, {-140, 0, 20}, {-100, 0, 20}, {-100, 0, -20}};
    square.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    tile.setMesh({square});
    tile.setPosition({0, 100, 0});
    tile.setCastsShadow(true);
    const QVector3D tileShadow{-30, 0, 0};
    const int lit = floorBrightness(inLight + QVector3D(0, 0, 150));
    ASSERT_NEAR(floorBrightness(tileShadow), lit / 2, 6);
    const int renders = renderer->stats().shadowMapRenders;
    const int uploads = renderer->stats().meshUploads;

    // New texture coordinates, as a front fitted again gets: a new buffer, the same shadow.
    for (QVector2D& uv : tile.editMesh().front().texCoords)
        uv += QVector2D(0.25f, 0.5f);
    EXPECT_NEAR(floorBrightness(tileShadow), lit / 2, 6);
    EXPECT_GT(renderer->stats().meshUploads, uploads);
    EXPECT_EQ(renderer->stats().shadowMapRenders, renders);

    // Moved within its own frame: the shadow moves along.
    for (QVector3D& v : tile.editMesh().front().vertices)
        v += QVector3D(0, 0, 60);
    EXPECT_NEAR(floorBrightness(tileShadow), lit, 3);
    EXPECT_EQ(renderer->stats().shadowMapRenders, renders + 1);
}

TEST_F(Shadow, OmniLightThrowsTheShadowAwayFromItself)
{
    sun.setStyle(engine::LightStyle::Omni);
    sun.setPosition({-100, 200, 0}); // the block's shadow falls on x 0..200 around 100
    const int lit = floorBrightness(inLight);
    EXPECT_LT(floorBrightness(inShadow), lit * 3 / 4);
}

// Two dark floors seen from straight above, the left one inside the projected-textures group; an
// emitter 500 cm over the left one's centre looks down with a field of view of 20 degrees, so its
// picture covers a circle of about 88 cm around that centre.
class Projected : public GlTest {
protected:
    Projected()
    {
        for (const auto& [floor, x] : {std::pair{&inside, -150.0f}, std::pair{&outside, 150.0f}}) {
            floor->setWidth(280);
            floor->setHeight(280);
            floor->setPosition({x, 0, 0});
            floor->setDirection({0, 1, 0});
            floor->setUp({0, 0, -1});
            floor->material().own.front.diffuse = QVector4D(0.2f, 0.2f, 0.2f, 1);
            floor->material().own.front.ambient = QVector4D(0.2f, 0.2f, 0.2f, 1);
        }
        emitter.setPosition({-150, 500, 0});
        emitter.setDirection({0, -1, 0});
        emitter.setUp({0, 0, -1});
        emitter.material().own.blending = engine::BlendingMode::Additive;
        emitter.material().own.texture.image = filledImage(QColor(128, 128, 128));
        group.emitters() = {{&emitter, 20.0f, 1.0f}};

        camera.setStyle(engine::CameraStyle::Orthogonal);
        camera.setPosition({0, 1000, 0});
        camera.setDirection({0, -1, 0});
        camera.setUp({0, 0, -1});
        camera.setDepthOfView(5000);
    }
    int brightnessAt(const QVector3D& point)
    {
        const QImage image = renderer->renderToImage(scene, camera, {kWidth, kHeight});
        return brightness(pixelAt(image, engine::project(camera, kWidth, kHeight, point).pixel));
    }

    engine::Scene scene;
    engine::ProjectedTexturesNode& group = scene.root().addNew<engine::ProjectedTexturesNode>("projectedtextureCAM");
    engine::PlaneNode& inside = group.addNew<engine::PlaneNode>("floorInside");
    engine::PlaneNode& outside = scene.root().addNew<engine::PlaneNode>("floorOutside");
    engine::Node& emitter = scene.root().addNew<engine::Node>("emitterSPOT");
    engine::CameraNode& camera = scene.root().addNew<engine::CameraNode>("cam3D");
    const QVector3D centre{-150, 0, 0};
};

TEST_F(Projected, ThePictureIsAddedWhereTheEmitterLooksOnItsGroupOnly)
{
    const int dark = brightnessAt(centre + QVector3D(120, 0, 0));
    EXPECT_NEAR(brightnessAt(centre), dark + 128, 4) << "the picture added in the middle";
    EXPECT_NEAR(brightnessAt(centre + QVector3D(0, 0, 70)), dark + 128, 4) << "inside the 88 cm";
    EXPECT_NEAR(brightnessAt({150, 0, 0}), dark, 2) << "a floor outside the group";

    emitter.setVisible(false);
    EXPECT_NEAR(brightnessAt(centre), dark, 2) << "hidden emitter";
    emitter.setVisible(true);
    // From below, the floor turns its back to it.
    emitter.setPosition({-150, -500, 0});
    emitter.setDirection({0, 1, 0});
    EXPECT_NEAR(brightnessAt(centre), dark, 2) << "a face turned away";
}

} // namespace
