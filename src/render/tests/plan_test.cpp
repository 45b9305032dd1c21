// The planning view drawn offscreen: placement, visibility, labels, blending, overlays and the
// upload caches, checked on pixels.

#include "gl_fixture.h"

using namespace duxo;
using namespace duxo::render;
using namespace duxo::render::testing;

namespace {

class PlanView : public GlTest {
protected:
    QImage draw(const RenderOptions& options = {})
    {
        return renderer->renderToImage(plan.scene, plan.camera, {PlanScene::kWidth, PlanScene::kHeight}, options);
    }
    // The article's rectangle on screen: room X 100..150, Z 60..100.
    QPointF inside() const { return plan.pixelOf({125, 1, 80}); }

    PlanScene plan;
    engine::MeshNode& article = plan.addArticle("ARTIKEL_K60_1001", 100, 60);
};

TEST_F(PlanView, ArticleAppearsWhereTheCameraProjectsIt)
{
    const QImage image = draw();
    ASSERT_EQ(image.size(), QSize(PlanScene::kWidth, PlanScene::kHeight));

    const QPointF topLeft = plan.pixelOf({100, 1, 60});      // front wall side, left
    const QPointF bottomRight = plan.pixelOf({150, 1, 100}); // back wall side, right
    ASSERT_LT(topLeft.x(), bottomRight.x());
    ASSERT_LT(topLeft.y(), bottomRight.y()) << "the front wall is at the top of the view";
    const QPointF in(3, 3);
    for (const QPointF& p : {inside(), topLeft + in, bottomRight - in, QPointF(topLeft.x() + 3, bottomRight.y() - 3),
                             QPointF(bottomRight.x() - 3, topLeft.y() + 3)})
        EXPECT_TRUE(isRed(pixelAt(image, p))) << "inside at " << p.x() << ", " << p.y();
    for (const QPointF& p : {topLeft - in, bottomRight + in, QPointF(topLeft.x() - 3, inside().y()),
                             QPointF(bottomRight.x() + 3, inside().y())})
        EXPECT_EQ(pixelAt(image, p), PlanScene::kFloor) << "outside at " << p.x() << ", " << p.y();
    EXPECT_EQ(pixelAt(image, plan.pixelOf({-30, 0, 250})), QColor(Qt::white)) << "background beside the room";
}

TEST_F(PlanView, HiddenNodeOrHiddenAncestorIsNotDrawn)
{
    for (engine::Node* hidden : {static_cast<engine::Node*>(&article), static_cast<engine::Node*>(&plan.container)}) {
        SCOPED_TRACE(hidden->name().toStdString());
        hidden->setVisible(false);
        EXPECT_EQ(pixelAt(draw(), inside()), PlanScene::kFloor);
        hidden->setVisible(true);
        EXPECT_TRUE(isRed(pixelAt(draw(), inside())));
    }
}

TEST_F(PlanView, LabelIsDrawnFlatWhereItsNodeStands)
{
    auto& label = article.addNew<engine::FlatTextNode>("neuARTIKELTEXT");
    label.setText("K60 WWWW");
    label.setStyle(blackText(30));
    label.setPosition({3, 40, 8000}); // in front of the article, far above everything

    // The text hangs from its anchor to the right and down the screen.
    const QPointF anchor = plan.pixelOf(label.absolutePosition());
    const QRectF area(anchor, QSizeF(60, 25));
    const auto darkPixels = [&](const QImage& image) {
        int dark = 0;
        for (int y = int(area.top()); y < int(area.bottom()); ++y)
            for (int x = int(area.left()); x < int(area.right()); ++x)
                dark += isDark(image.pixelColor(x, y));
        return dark;
    };
    const auto darkAbove = [&](const QImage& image) { // the text does not rise above its anchor
        int dark = 0;
        for (int x = int(area.left()); x < int(area.right()); ++x)
            dark += isDark(image.pixelColor(x, int(anchor.y()) - 3));
        return dark;
    };

    const QImage shown = draw();
    EXPECT_GT(darkPixels(shown), 50);
    EXPECT_EQ(darkAbove(shown), 0);
    label.setVisible(false);
    EXPECT_EQ(darkPixels(draw()), 0);
}

TEST_F(PlanView, BlendedMaterialsShowWhatLiesBehind)
{
    // The floor comes later in child order than the article: blended surfaces must still be
    // drawn after it.
    plan.floor.material().own.front.diffuse = QVector4D(0, 0, 1, 1);
    engine::Material& m = article.material().own;
    struct Case {
        const char* name;
        engine::BlendingMode blending;
        float alpha;
        QColor expected;
    };
    for (const Case& c : {Case{"transparency 0.5", engine::BlendingMode::Transparency, 0.5f, QColor(128, 0, 128)},
                          Case{"opaque with alpha 0.5", engine::BlendingMode::Opaque, 0.5f, QColor(128, 0, 128)},
                          Case{"plan symbol in the 3D view", engine::BlendingMode::Opaque, 0.0f, QColor(0, 0, 255)},
                          Case{"additive 1", engine::BlendingMode::Additive, 1.0f, QColor(255, 0, 255)}}) {
        SCOPED_TRACE(c.name);
        m.blending = c.blending;
        m.front.diffuse.setW(c.alpha);
        const QColor p = pixelAt(draw(), inside());
        EXPECT_NEAR(p.red(), c.expected.red(), 3);
        EXPECT_NEAR(p.green(), c.expected.green(), 3);
        EXPECT_NEAR(p.blue(), c.expected.blue(), 3);
    }
}

// How a picture is applied (its mode, its alpha from its intensity, its mapping, and a layer lit
// or not, added or laid over) is built into each shader program: every way must still give its
// colour.
TEST_F(PlanView, EachWayOfApplyingAPictureGivesItsColour)
{
    using engine::TextureMode;
    const auto expectColour = [](const QColor& pixel, const QVector3D& expected) {
        EXPECT_NEAR(pixel.red(), 255 * expected.x(), 3);
        EXPECT_NEAR(pixel.green(), 255 * expected.y(), 3);
        EXPECT_NEAR(pixel.blue(), 255 * expected.z(), 3);
    };
    const auto mix = [](const QVector3D& a, const QVector3D& b, float t) { return a * (1 - t) + b * t; };
    const QVector3D colour(0.8f, 0.4f, 0.2f);
    const QVector3D texel(0.2f, 0.6f, 0.8f);
    const float alpha = 128 / 255.0f;
    const float intensity = QVector3D::dotProduct(texel, {0.299f, 0.587f, 0.114f});
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(51, 153, 204, 128));

    engine::Material& m = article.material().own;
    m = {};
    m.unlit = true;
    m.front.diffuse = QVector4D(colour, 1);
    m.texture.image = picture;
    struct ModeCase {
        const char* name;
        TextureMode mode;
        bool fromIntensity;
        QVector3D expected;
    };
    for (const ModeCase& c : {ModeCase{"decal", TextureMode::Decal, false, mix(colour, texel, alpha)},
                              ModeCase{"decal, alpha from intensity", TextureMode::Decal, true,
                                       mix(colour, texel, intensity)},
                              ModeCase{"modulate", TextureMode::Modulate, false, colour * texel},
                              ModeCase{"replace", TextureMode::Replace, false, texel},
                              ModeCase{"blend", TextureMode::Blend, false, colour * (QVector3D(1, 1, 1) - texel)}}) {
        SCOPED_TRACE(c.name);
        m.texture.mode = c.mode;
        m.texture.alphaFromIntensity = c.fromIntensity;
        expectColour(pixelAt(draw(), inside()), c.expected);
    }

    // A reflection layer over the modulated picture: a quarter of grey, lit (no lights here: its
    // emission) or as its diffuse colour, added or laid over.
    m.texture.mode = TextureMode::Modulate;
    m.texture.alphaFromIntensity = false;
    m.secondTexture = QStringLiteral("matTESTREF");
    engine::Material& layer = plan.scene.materials().add(QStringLiteral("matTESTREF"));
    layer.front.ambient = QVector4D(0, 0, 0, 1);
    layer.front.emission = QVector4D(0.3f, 0.3f, 0.3f, 1);
    layer.front.diffuse = QVector4D(0.5f, 0.5f, 0.5f, 0.25f);
    layer.texture.image = filledImage(Qt::white);
    layer.texture.mode = TextureMode::Modulate;
    const QVector3D base = colour * texel;
    struct LayerCase {
        const char* name;
        bool unlit;
        engine::BlendingMode blending;
        QVector3D expected;
    };
    for (const LayerCase& c :
         {LayerCase{"lit, added", false, engine::BlendingMode::Additive, base + QVector3D(0.3f, 0.3f, 0.3f) * 0.25f},
          LayerCase{"unlit, added", true, engine::BlendingMode::Additive, base + QVector3D(0.5f, 0.5f, 0.5f) * 0.25f},
          LayerCase{"unlit, laid over", true, engine::BlendingMode::Transparency,
                    mix(base, QVector3D(0.5f, 0.5f, 0.5f), 0.25f)}}) {
        SCOPED_TRACE(c.name);
        layer.unlit = c.unlit;
        layer.blending = c.blending;
        expectColour(pixelAt(draw(), inside()), c.expected);
    }

    // A picture of two halves spreads over the rectangle by its coordinates; as a sphere map seen
    // straight on, one place of it covers the whole rectangle.
    m.secondTexture.clear();
    m.texture.mode = TextureMode::Replace;
    QImage halves(8, 8, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            halves.setPixelColor(x, y, Qt::yellow);
    m.texture.image = halves;
    const QPointF left = plan.pixelOf({103, 1, 80}), right = plan.pixelOf({147, 1, 80});
    QImage image = draw();
    EXPECT_NE(pixelAt(image, left), pixelAt(image, right)) << "by the coordinates";
    m.texture.mapping = engine::TextureMapping::Sphere;
    image = draw();
    EXPECT_EQ(pixelAt(image, left), pixelAt(image, right)) << "as a sphere map";
}

// The planning view switches every light off and looks down through the ceiling: lit materials
// show their emission and the scene ambient only, and the pictures must still come through as
// the texture modes say.
TEST_F(PlanView, TexturesShowWithoutLights)
{
    const QColor grid(60, 120, 190);
    engine::Material& floor = plan.floor.material().own;
    floor = {}; // lit, default colours, the default texture mode
    floor.texture.image = filledImage(grid);
    ASSERT_EQ(floor.texture.mode, engine::TextureMode::Decal);

    auto& black = plan.scene.root().addNew<engine::PlaneNode>("planeSCHWARZ");
    black.setDirection({0, 1, 0});
    black.setUp({0, 0, -1});
    black.setPosition({250, -1, 250});
    black.setWidth(10000);
    black.setHeight(10000);
    black.material().own.front.ambient = QVector4D(0, 0, 0, 1);
    black.material().own.front.diffuse = QVector4D(0, 0, 0, 1);
    // The ceiling faces into the room: seen from above it is its back and must not hide the plan.
    auto& ceiling = plan.scene.root().addNew<engine::BoxNode>("cubeDECKE");
    ceiling.setPosition({250, 250, 250});
    ceiling.setSize(500, 0, 500);
    ceiling.setFaces(engine::BoxFace::Top);
    ceiling.setNormalsInward(true);

    // The plan symbol lies at the top of its carcase, under the ceiling, translucent as the
    // planning view makes it.
    article.setMesh({flatRectangle(0, -40, 50, 0, 92)});
    article.material().own.front.diffuse.setW(0.9f);

    const QImage image = draw();
    const QColor onFloor = pixelAt(image, plan.pixelOf({300, 0, 300}));
    EXPECT_NEAR(onFloor.red(), grid.red(), 3) << "a decal picture replaces the unlit colour";
    EXPECT_NEAR(onFloor.green(), grid.green(), 3);
    EXPECT_NEAR(onFloor.blue(), grid.blue(), 3);
    const QColor symbol = pixelAt(image, inside());
    EXPECT_NEAR(symbol.red(), 0.9 * 255 + 0.1 * grid.red(), 4) << "white emission shows the modulated picture";
    EXPECT_NEAR(symbol.green(), 0.1 * grid.green(), 4);
    EXPECT_NEAR(symbol.blue(), 0.1 * grid.blue(), 4);
}

TEST_F(PlanView, PictureIsUploadedOnceAndAgainWhenReplaced)
{
    EXPECT_TRUE(isRed(pixelAt(draw(), inside())));
    const int uploads = renderer->stats().textureUploads;
    draw();
    EXPECT_EQ(renderer->stats().textureUploads, uploads) << "an unchanged picture is not uploaded again";

    article.material().own.texture.image = filledImage(Qt::green);
    const QColor p = pixelAt(draw(), inside());
    EXPECT_GT(p.green(), 200);
    EXPECT_LT(p.red(), 60);
    EXPECT_EQ(renderer->stats().textureUploads, uploads + 1);
    EXPECT_EQ(renderer->stats().cachedTextures, 1) << "the red picture is no longer held by anybody";
}

TEST_F(PlanView, EditedMeshIsUploadedAgainAndDeletedOneFreed)
{
    draw();
    const int uploads = renderer->stats().meshUploads;
    draw();
    EXPECT_EQ(renderer->stats().meshUploads, uploads) << "an unchanged mesh is not uploaded again";

    for (QVector3D& v : article.editMesh()[0].vertices)
        v.setX(v.x() + 200); // now room X 300..350
    const QImage moved = draw();
    EXPECT_EQ(renderer->stats().meshUploads, uploads + 1);
    EXPECT_EQ(pixelAt(moved, inside()), PlanScene::kFloor);
    EXPECT_TRUE(isRed(pixelAt(moved, plan.pixelOf({325, 1, 80}))));

    const int cached = renderer->stats().cachedMeshes;
    plan.container.deleteChild(article);
    plan.addArticle("ARTIKEL_K60_1002", 100, 60); // may reuse the deleted node's memory
    EXPECT_TRUE(isRed(pixelAt(draw(), inside())));
    EXPECT_EQ(renderer->stats().cachedMeshes, cached);
    EXPECT_EQ(renderer->stats().meshUploads, uploads + 2);
}

TEST_F(PlanView, OverlaysStandAtTheirPixels)
{
    auto& sprite = plan.scene.root().addNew<engine::HudSpriteNode>("hudMARKE");
    sprite.setPixelPosition({100, 400});
    sprite.setWidth(20);
    sprite.setHeight(10);
    sprite.material().own.texture.image = filledImage(Qt::red);
    auto& text = plan.scene.root().addNew<engine::HudTextNode>("hudTEXT");
    text.setText("WWWW");
    text.setStyle(blackText(24));
    text.setPixelPosition({400, 20});

    const QImage image = draw();
    EXPECT_TRUE(isRed(pixelAt(image, {100, 400})));
    EXPECT_TRUE(isRed(pixelAt(image, {91, 396})));
    EXPECT_FALSE(isRed(pixelAt(image, {100, 408}))) << "10 pixels high, centred";
    int dark = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 400; x < 450; ++x)
            dark += isDark(image.pixelColor(x, y));
    EXPECT_GT(dark, 40) << "text below and right of its pixel";
}

} // namespace
