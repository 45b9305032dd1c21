/*
 * Provides the shared harness for the pixel tests: one QApplication for the whole process, and per
 * test an offscreen GL context with an initialised Renderer. It also supplies helpers that
 * classify rendered pixels and the planning scene the tests draw. GlTest::SetUp creates the
 * context before the renderer, and the destructor makes that context current again before
 * releasing the renderer. PlanScene creates its container, floor and camera under the scene root.
 * addArticle hangs articles under that container, and pixelOf projects room points through the
 * same camera at the 640 × 512 size the tests render at.
 */
#include "gl_fixture.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace duxo::render::testing {

void ensureApplication()
{
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "render_test";
    static char* argv[] = {name, nullptr};
    // The static initialiser runs once. An already existing application is left alone; otherwise
    // one is created and never deleted, so it lasts until the process exits.
    static QApplication* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    Q_UNUSED(application);
}

void GlTest::SetUp()
{
    context = std::make_unique<OffscreenContext>();
    ASSERT_TRUE(context->isValid()) << context->errorString().toStdString()
                                    << " (GL tests run under xvfb-run, see the Makefile)";
    renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->initialize()) << renderer->errorString().toStdString();
}

GlTest::~GlTest()
{
    // Frees the renderer's GL resources in their own context. This is skipped when the context is
    // invalid, e.g. after SetUp's first assertion failed.
    if (context && context->isValid())
        context->makeCurrent();
    renderer.reset();
}

QColor pixelAt(const QImage& image, QPointF point)
{
    // Floor, not truncation: x = -0.5 becomes -1 and falls outside the picture, where int(-0.5)
    // would give column 0.
    const QPoint p(int(std::floor(point.x())), int(std::floor(point.y())));
    return image.rect().contains(p) ? image.pixelColor(p) : QColor(Qt::black);
}

bool isRed(const QColor& c)
{
    // The thresholds allow for filtering and blending near the exact colour.
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isDark(const QColor& c)
{
    return std::max({c.red(), c.green(), c.blue()}) < 100;
}

int brightness(const QColor& c)
{
    return (c.red() + c.green() + c.blue()) / 3;
}

engine::TextStyle blackText(int pixelSize)
{
    engine::TextStyle style;
    style.pixelSize = pixelSize;
    style.colour = QVector4D(0, 0, 0, 1);
    return style;
}

QImage filledImage(const QColor& colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

engine::MeshObject flatRectangle(float x0, float y0, float x1, float y1, float z)
{
    engine::MeshObject object;
    object.name = QStringLiteral("PLAN");
    object.vertices = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    object.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles share the diagonal 0–2 and keep the counter-clockwise order of the four
    // corners.
    object.faces = {{0, 1, 2}, {0, 2, 3}};
    return object;
}

// References are bound in declaration order, after scene, so root() already exists.
PlanScene::PlanScene()
    : container(scene.root().addNew<engine::MeshNode>("freeformARTIKEL"))
    , floor(scene.root().addNew<engine::BoxNode>("cubeBODEN"))
    , camera(scene.root().addNew<engine::CameraNode>("camAUF"))
{
    container.setDirection({0, 1, 0});
    container.setUp({0, 0, -1});

    floor.setPosition({250, 125, 250});
    floor.setSize(500, 250, 500);
    floor.setFaces(engine::BoxFace::Bottom);
    floor.setNormalsInward(true);
    floor.material().own.unlit = true;
    floor.material().own.front.diffuse = QVector4D(kFloor.redF(), kFloor.greenF(), kFloor.blueF(), 1);

    camera.setStyle(engine::CameraStyle::Orthogonal);
    camera.setPosition({250, 9000, 250});
    camera.setDirection({0, -1, 0});
    camera.setUp({0, 0, -1});
    camera.setDepthOfView(10000);
    camera.setFocalLength(0.16f);
    camera.setSceneScale(0.88f);
}

engine::MeshNode& PlanScene::addArticle(const QString& name, float x, float y, float width, float depth)
{
    auto& article = container.addNew<engine::MeshNode>(name);
    // Plan y is negated into article y. With addArticle("A", 100, 60, 120, 40), the body spans x
    // 100..220 and y -100..-60.
    article.setPosition({x, -y, 0});
    article.setMesh({flatRectangle(0, -depth, width, 0, 1)});
    engine::Material& m = article.material().own;
    m.front.ambient = QVector4D(0.2941f, 0.2941f, 0.2941f, 1);
    // The white emission lights the symbol fully, so Modulate shows the red picture unchanged.
    m.front.emission = QVector4D(1, 1, 1, 1);
    m.front.specular = QVector4D(1, 1, 1, 1);
    m.texture.image = filledImage(Qt::red);
    m.texture.mode = engine::TextureMode::Modulate;
    return article;
}

QPointF PlanScene::pixelOf(const QVector3D& room) const
{
    return engine::project(camera, kWidth, kHeight, room).pixel;
}

} // namespace duxo::render::testing
