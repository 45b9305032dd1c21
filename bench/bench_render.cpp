// Frame times of the renderer at 1280 × 1024, offscreen: plans of 100 and 300 articles (plan
// symbol and label, 10 textured part meshes of 192 triangles each, stacked) in a room, drawn as the
// planning view (orthogonal, plan symbols and labels) and as the 3D view (perspective, parts, two
// lights): while the camera turns (no multisampling: at the full size without shadows, and in the
// fewer pixels a software rasteriser's viewer draws while the view moves, scaled up to the frame,
// with and without hard shadows) and still, with and without hard shadows and multisampling. Prints
// the median of the frames after a first frame that uploads everything, as time until the frame is
// finished and as the processor time of all threads (what a software rasteriser works, however busy
// the machine is), and for the turning camera the slowest frame too. Arguments: the article counts
// (default 100 300). Run under xvfb-run where there is no display.

#include "engine/tests/articletree.h"
#include "render/offscreen.h"
#include "render/renderer.h"
#include "render/viewer_widget.h"

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace duxo;
using namespace duxo::engine::plantree;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kFrames = 15;
constexpr int kTurnSteps = 36; // a full turn in steps of 10 degrees
constexpr float kRoom = 2500.0f;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Processor time of all threads of the process (the software rasteriser's included), which the
// other programs on a busy machine do not inflate.
double processMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A frame's time until it was finished, and the processor time spent on it.
struct FrameTime {
    double wall = 0.0;
    double work = 0.0;
};

QImage pattern(QColor colour, int size = 256)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(colour.darker(150));
    for (int i = 0; i < size; i += 8)
        painter.drawLine(i, 0, i, size - 1);
    return image;
}

// Texture coordinates from the positions, one repeat per metre.
void mapTextures(engine::MeshNode& node)
{
    for (engine::MeshObject& object : node.editMesh()) {
        object.texCoords.clear();
        for (const QVector3D& v : object.vertices)
            object.texCoords.emplace_back((v.x() + v.y()) / 100.0f, v.z() / 100.0f);
    }
}

struct Plan {
    engine::Scene scene;
    engine::MeshNode* container = nullptr;
    engine::CameraNode* planCamera = nullptr;
    engine::CameraNode* camera3d = nullptr;
    engine::ShadowVolumeNode* volume = nullptr;
};

void addMaterials(engine::MaterialLibrary& library)
{
    const auto textured = [&](const QString& name, QColor colour) -> engine::Material& {
        engine::Material& m = library.add(name);
        m.front.emission = QVector4D(0.1961f, 0.1961f, 0.1961f, 1);
        m.texture.image = pattern(colour);
        m.texture.mode = engine::TextureMode::Modulate;
        return m;
    };
    textured("matKORPUS", QColor(230, 230, 220));
    textured("matAPL", QColor(120, 90, 60));
    textured("matFRONT1", QColor(200, 40, 40)).secondTexture = "matFRONTREF";
    engine::Material& reflection = textured("matFRONTREF", QColor(128, 128, 160));
    reflection.blending = engine::BlendingMode::Additive;
    reflection.front.diffuse = QVector4D(0.502f, 0.502f, 0.502f, 0.175f);
    reflection.texture.mapping = engine::TextureMapping::CubeMap;
    textured("matBODEN", QColor(180, 170, 150)).texture.scale = QVector3D(25, 25, 1);
}

void buildPlan(Plan& plan, int articles)
{
    engine::Node& root = plan.scene.root();
    addMaterials(plan.scene.materials());
    plan.volume = &root.addNew<engine::ShadowVolumeNode>("shadowvolumeHAUPT");
    auto& floor = plan.volume->addNew<engine::BoxNode>("cubeBODEN");
    floor.setPosition({kRoom / 2, 125, kRoom / 2});
    floor.setSize(kRoom, 250, kRoom);
    floor.setFaces(engine::BoxFace::Bottom);
    floor.setNormalsInward(true);
    floor.material().libMaterialName = "matBODEN";
    addWalls(*plan.volume, kRoom, kRoom);
    plan.container = &addContainer(*plan.volume);

    const QImage symbol = pattern(QColor(240, 240, 240), 64);
    const char* const partMaterials[] = {"matKORPUS", "matFRONT1", "matAPL"};
    const ArticleSize size{60.0f, 56.0f, 85.0f};
    const int perWall = int((kRoom - 2.0f * size.depth) / size.width);
    for (int i = 0; i < articles; ++i) {
        const int slot = i % (4 * perWall);
        const float along = size.depth + size.width * float(slot % perWall);
        const float height = i < 4 * perWall ? 0.0f : 150.0f;
        const QVector3D places[] = {{along, 0, height}, {0, along + size.width, height},
                                    {along + size.width, kRoom, height}, {kRoom, along, height}};
        const float rolls[] = {0, 90, 180, -90};
        auto& article = addArticle(*plan.container, QStringLiteral("ARTIKEL_K%1_%2").arg(i % 7).arg(1001 + i),
                                   places[slot / perWall],
                                   {.roll = rolls[slot / perWall], .size = size, .middlePole = false, .parts = 10,
                                    .partDivisions = 4});
        mapTextures(article);
        engine::Material& own = article.material().own;
        own.front.emission = QVector4D(1, 1, 1, 1);
        own.front.diffuse.setW(0.9f);
        own.texture.image = symbol;
        own.texture.mode = engine::TextureMode::Modulate;
        // The parts stacked as ten slabs of the body, as fronts and shelves stand side by side.
        int part = 0;
        const ArticleSize slab{size.width, size.depth, size.height / 10.0f};
        for (const auto& child : article.children()) {
            if (auto* mesh = child->as<engine::MeshNode>()) {
                mesh->setMesh({bodyMesh("K_BODY", slab, 4)});
                mesh->setPosition({0.0f, 0.0f, slab.height * float(part)});
                mapTextures(*mesh);
                mesh->material().libMaterialName = partMaterials[part++ % 3];
                mesh->setCastsShadow(true);
            }
        }
    }

    auto& roomLight = plan.volume->addNew<engine::LightNode>("lightSPOTRAUM");
    roomLight.setPosition({kRoom / 2, 250, kRoom / 2});
    roomLight.setDiffuse({0.15f, 0.15f, 0.15f, 1});
    plan.volume->lights().push_back(&roomLight);
    plan.volume->setDarkening({0, 0, 0, 0.07f});

    plan.planCamera = &root.addNew<engine::CameraNode>("camAUF");
    plan.planCamera->setStyle(engine::CameraStyle::Orthogonal);
    plan.planCamera->setPosition({kRoom / 2, 9000, kRoom / 2});
    plan.planCamera->setDirection({0, -1, 0});
    plan.planCamera->setUp({0, 0, -1});
    plan.planCamera->setDepthOfView(10000);
    plan.planCamera->setSceneScale(0.8f * 550.0f / kRoom);

    plan.camera3d = &root.addNew<engine::CameraNode>("cam3D");
    // Five metres from the front left corner, looking into it: the kitchen fills the view.
    plan.camera3d->setPosition({350, 175, 350});
    plan.camera3d->setDirection({-1, -0.3f, -1});
    plan.camera3d->setFocalLength(80.0f * kHeight / 563.0f);
    plan.camera3d->setDepthOfView(10000);
    plan.camera3d->setNearPlaneBias(10);
    auto& camLight = plan.camera3d->addNew<engine::LightNode>("lightSPOTCAM");
    camLight.setStyle(engine::LightStyle::Spot);
    camLight.setPosition({-20, 60, 0});
    camLight.setSpotDirection({0, -0.35f, 1});
    camLight.setSpotCutOff(30);
    camLight.setDiffuse({0.35f, 0.35f, 0.35f, 1});
}

// Planning look: plan symbols and labels; 3D look: parts, no labels, invisible symbols.
void showParts(Plan& plan, bool parts)
{
    for (const auto& article : plan.container->children()) {
        article->material().own.front.diffuse.setW(parts ? 0.0f : 0.9f);
        for (const auto& child : article->children()) {
            if (child->kind() == engine::NodeKind::Mesh)
                child->setVisible(parts);
            else if (child->kind() == engine::NodeKind::FlatText)
                child->setVisible(!parts);
        }
    }
}

// Looks from the plan's camera place in the direction `degrees` around the vertical, slightly down.
void lookAround(engine::CameraNode& camera, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    camera.setDirection({std::cos(radians), -0.3f, std::sin(radians)});
}

struct Target {
    int samples = 0;
    double scale = 1.0; // of the framebuffer to the frame's size
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

void run(int articles, render::Renderer& renderer, Target& plain, Target& multisampled, Target& reduced,
         QOpenGLFunctions& gl)
{
    Plan plan;
    buildPlan(plan, articles);
    const auto frame = [&](Target& target, const engine::CameraNode& camera, bool shadows) {
        render::RenderOptions options;
        options.shadows = shadows;
        options.pixelRatio = target.scale;
        target.fbo->bind();
        const auto start = Clock::now();
        const double work = processMilliseconds();
        renderer.render(plan.scene, camera, kWidth, kHeight, options);
        // A reduced frame is scaled up to the whole frame, as the viewer shows it.
        if (target.scale < 1.0)
            QOpenGLFramebufferObject::blitFramebuffer(plain.fbo.get(), QRect(0, 0, kWidth, kHeight), target.fbo.get(),
                                                      QRect(QPoint(), target.fbo->size()), GL_COLOR_BUFFER_BIT,
                                                      GL_LINEAR);
        gl.glFinish();
        return FrameTime{millisecondsSince(start), processMilliseconds() - work};
    };
    const auto report = [&](const char* what, Target& target, const std::function<FrameTime(int)>& draw, int frames) {
        const double first = draw(-1).wall;
        std::vector<double> wall, work;
        for (int i = 0; i < frames; ++i) {
            const FrameTime t = draw(i);
            wall.push_back(t.wall);
            work.push_back(t.work);
        }
        std::printf("%3d articles, %-40s %s: first %7.1f ms, median %6.1f ms (slowest %6.1f), processor %6.1f ms\n",
                    articles, what, target.samples ? "4x MSAA" : target.scale < 1.0 ? "reduced" : "no MSAA", first,
                    median(wall),
                    *std::max_element(wall.begin(), wall.end()), median(work));
    };
    const auto still = [&](Target& target, const engine::CameraNode& camera, bool shadows) {
        return [&, shadows](int) { return frame(target, camera, shadows); };
    };
    plan.volume->setActive(false);
    showParts(plan, false);
    report("planning view (orthogonal)", plain, still(plain, *plan.planCamera, false), kFrames);
    showParts(plan, true);
    report("3D view, turning", plain,
           [&](int i) {
               lookAround(*plan.camera3d, 225.0f + 10.0f * float(i + 1));
               return frame(plain, *plan.camera3d, false);
           },
           kTurnSteps);
    lookAround(*plan.camera3d, 225.0f);
    report("3D view, still", plain, still(plain, *plan.camera3d, false), kFrames);
    plan.volume->setActive(true);
    for (Target* target : {&plain, &multisampled})
        report("3D view, still, hard shadows", *target, still(*target, *plan.camera3d, true), kFrames);
    // One article moves a little in every frame, so that the shadows must be drawn again.
    engine::Node& moved = *plan.container->children().front();
    report("3D view, hard shadows, an article moving", plain,
           [&](int i) {
               moved.setPosition(moved.position() + QVector3D(i % 2 ? -1.0f : 1.0f, 0, 0));
               return frame(plain, *plan.camera3d, true);
           },
           kFrames);
    // Last, so that the figures above stay comparable with earlier runs: the still frames measured after
    // these came out slower, for a reason not found (not the reduced size, nor the scaling up).
    const auto turningReduced = [&](bool shadows) {
        return [&, shadows](int i) {
            lookAround(*plan.camera3d, 225.0f + 10.0f * float(i + 1));
            return frame(reduced, *plan.camera3d, shadows);
        };
    };
    // The hard shadows stay on while the view turns right after a lighting preset was left (the first
    // press brings them back) and while the shadows' timer runs out during a drag.
    report("3D view, turning, hard shadows, as drawn", reduced, turningReduced(true), kTurnSteps);
    plan.volume->setActive(false);
    report("3D view, turning, as the viewer draws it", reduced, turningReduced(false), kTurnSteps);
    const render::RenderStats stats = renderer.stats();
    std::printf("    %d surfaces drawn in the last frame; %d meshes, %d pictures on the GPU\n", stats.drawnSurfaces,
                stats.cachedMeshes, stats.cachedTextures);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    render::OffscreenContext context;
    if (!context.isValid()) {
        std::fprintf(stderr, "bench_render: %s (run it under xvfb-run)\n", qPrintable(context.errorString()));
        return 1;
    }
    std::printf("OpenGL: %s\n", reinterpret_cast<const char*>(context.context().functions()->glGetString(GL_RENDERER)));
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {100, 300};
    render::Renderer renderer;
    if (!renderer.initialize()) {
        std::fprintf(stderr, "bench_render: %s\n", qPrintable(renderer.errorString()));
        return 1;
    }
    Target plain, multisampled, reduced;
    multisampled.samples = 4;
    // While the view moves, a software rasteriser draws about this many pixels.
    reduced.scale = std::sqrt(double(render::ViewerWidget::kMovingPixels) / (kWidth * kHeight));
    for (Target* target : {&plain, &multisampled, &reduced}) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(target->samples);
        target->fbo = std::make_unique<QOpenGLFramebufferObject>(int(std::lround(kWidth * target->scale)),
                                                                 int(std::lround(kHeight * target->scale)), format);
    }
    for (const int articles : counts)
        run(articles, renderer, plain, multisampled, reduced, *context.context().functions());
    return 0;
}
