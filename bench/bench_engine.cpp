// Collision checks and picks over a plan of 300 articles, each built as the planner builds it
// (plan symbol, label, collision box, 2 or 3 poles, 8 part meshes), standing in rows along the
// walls with a wall unit over most base units. Prints the median time of each operation.

#include "engine/collision.h"
#include "engine/picking.h"
#include "engine/tests/articletree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace duxo::engine;
using namespace duxo::engine::plantree;

namespace {

constexpr float kRoom = 2500.0f;
constexpr int kArticles = 300;
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

double medianMicroseconds(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[size_t(runs / 2)];
}

// Rows along the four walls, backs to the wall; base units first, then wall units above them.
void addPlan(Node& container)
{
    const ArticleSize size{60.0f, 56.0f, 85.0f};
    const int perWall = int((kRoom - 2.0f * size.depth) / size.width);
    for (int i = 0; i < kArticles; ++i) {
        const int slot = i % (4 * perWall);
        const float along = size.depth + size.width * float(slot % perWall);
        const float height = i < 4 * perWall ? 0.0f : 150.0f;
        QVector3D plan;
        float roll = 0.0f;
        switch (slot / perWall) {
        case 0: // front wall
            plan = {along, 0.0f, height};
            break;
        case 1: // left wall
            plan = {0.0f, along + size.width, height};
            roll = 90.0f;
            break;
        case 2: // back wall
            plan = {along + size.width, kRoom, height};
            roll = 180.0f;
            break;
        default: // right wall
            plan = {kRoom, along, height};
            roll = -90.0f;
            break;
        }
        addArticle(container, QStringLiteral("ARTIKEL_K%1_%2").arg(i % 7).arg(1001 + i), plan,
                   {.roll = roll, .size = size, .middlePole = i % 3 == 0, .parts = 8, .partDivisions = 4});
    }
}

void setPartsVisible(Node& container, bool visible)
{
    for (const auto& article : container.children()) {
        for (const auto& child : article->children()) {
            if (child->kind() == NodeKind::Mesh)
                child->setVisible(visible);
        }
    }
}

} // namespace

int main()
{
    Node root;
    addWalls(root, kRoom, kRoom);
    MeshNode& container = addContainer(root);
    addPlan(container);

    auto& planCamera = root.addNew<CameraNode>("camAUF");
    planCamera.setStyle(CameraStyle::Orthogonal);
    planCamera.setPosition({kRoom / 2, 9000.0f, kRoom / 2});
    planCamera.setDirection({0.0f, -1.0f, 0.0f});
    planCamera.setUp({0.0f, 0.0f, -1.0f});
    planCamera.setDepthOfView(10000.0f);
    planCamera.setSceneScale(0.8f * 550.0f / kRoom);

    int pairs1 = 0, pairs2 = 0;
    checkCollisions(root, 1, [&](Node&, Node&) { ++pairs1; });
    checkCollisions(root, 2, [&](Node&, Node&) { ++pairs2; });
    std::printf("plan: %d articles, %d nodes per article; set 1 reports %d pairs, set 2 %d pairs\n", kArticles,
                1 + container.child(0)->childCount(), pairs1, pairs2);

    const auto time = [](const char* what, int runs, const std::function<void()>& run) {
        std::printf("%-52s %10.1f us\n", what, medianMicroseconds(runs, run));
    };
    const CollisionHandler ignore = [](Node&, Node&) {};
    time("check of set 1 (collision boxes against 4 walls)", 200, [&] { checkCollisions(root, 1, ignore); });
    time("check of set 2 (connection poles and walls)", 200, [&] { checkCollisions(root, 2, ignore); });

    // A pixel on the first article's plan symbol (the wall unit above it is hit); a rectangle
    // over a quarter of the view.
    const QVector3D target = container.child(0)->localToAbsolute({30.0f, -28.0f, 1.0f});
    const QPointF pixel = project(planCamera, kWidth, kHeight, target).pixel;
    Node* hit = nullptr;
    time("pick at a pixel, planning view", 500,
         [&] { hit = pick(root, planCamera, kWidth, kHeight, pixel.x(), pixel.y()); });
    std::size_t count = 0;
    time("rectangle pick (a quarter of the view), planning view", 200, [&] {
        count = pickRect(root, planCamera, kWidth, kHeight, QRectF(0, 0, kWidth / 2.0, kHeight / 2.0)).size();
    });
    std::printf("  pick hit %s, rectangle found %zu nodes\n", hit ? qPrintable(hit->name()) : "nothing", count);

    // The 3D view: perspective camera in the room, every part shown.
    setPartsVisible(container, true);
    auto& camera3d = root.addNew<CameraNode>("cam3D");
    camera3d.setPosition({kRoom / 2, 175.0f, kRoom / 2});
    camera3d.setDirection({-1.0f, -0.1f, -1.0f}); // toward the base units in the front left corner
    camera3d.setFocalLength(80.0f * kHeight / 563.0f);
    camera3d.setDepthOfView(10000.0f);
    camera3d.setNearPlaneBias(10.0f);
    time("pick at the centre pixel, 3D view with parts", 100,
         [&] { hit = pick(root, camera3d, kWidth, kHeight, kWidth / 2.0, kHeight / 2.0); });
    std::printf("  pick hit %s\n", hit ? qPrintable(hit->name()) : "nothing");
    return 0;
}
