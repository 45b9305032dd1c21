// The scene-graph core over a plan of 300 articles with 14 children each, built the way the
// planner builds them: building the tree, one visit with absolute matrices, every node's absolute
// matrix on its own, a lookup by name that walks the whole tree, a roll step of every article,
// projecting and un-projecting points, and deleting the plan. Prints the median time of each.

#include "engine/nodes.h"
#include "engine/scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace duxo::engine;

namespace {

// Each article adds itself and 14 children (a text, two boxes, three cylinders and eight parts),
// so the container holds 300 × 15 = 4500 nodes.
constexpr int kArticles = 300;
// An odd count, so the median is the single middle time at index 10, with no two values to
// average.
constexpr int kRuns = 21;

// prepare runs before each timed run, untimed.
double medianMicroseconds(const std::function<void()>& run, const std::function<void()>& prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // nth_element puts the 11th smallest time at index 10 and leaves the rest only partly ordered,
    // which the median does not need.
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

// Articles stand in rows of 40, 60 apart, with rolls cycling through 0, 90, 180 and 270. For
// example, i = 85 gives x = 5 × 60 = 300, y = -2 × 60 = -120 and roll 90.
void addPlan(Node& container)
{
    for (int i = 0; i < kArticles; ++i) {
        auto& article = container.addNew<MeshNode>(QStringLiteral("ARTIKEL_K%1_%2").arg(i % 7).arg(1001 + i));
        article.setPosition(QVector3D(float(i % 40) * 60.0f, -float(i / 40) * 60.0f, 0.0f));
        article.setRollAngle(float(i % 4) * 90.0f);
        article.addNew<FlatTextNode>("neuARTIKELTEXT").setPosition(QVector3D(3, -40, 8000));
        article.addNew<BoxNode>("COLBOX").setSize(59.7f, 84.7f, 55.7f);
        article.addNew<BoxNode>("UVM").setPosition(QVector3D(30, -56, 0));
        for (const char* pole : {"ANSCHLUSSUHL", "ANSCHLUSSUHR", "ANSCHLUSSUHM"})
            article.addNew<CylinderNode>(pole).setHeight(2000);
        // Parts alternate roll 0 and -90 and turn 0, 15 and 30, so their matrices differ. For
        // example, p = 5 gives roll -90 and turn 30.
        for (int p = 0; p < 8; ++p) {
            auto& part = article.addNew<MeshNode>(QStringLiteral("K_PART%1").arg(p));
            part.setRollAngle(-90.0f * float(p % 2));
            part.setTurnAngle(float(p % 3) * 15.0f);
        }
    }
}

} // namespace

int main()
{
    Scene scene;
    Node& root = scene.root();
    auto& container = root.addNew<MeshNode>("freeformARTIKEL");
    container.setDirection(QVector3D(0, 1, 0));
    container.setUp(QVector3D(0, 0, -1));

    // prepare empties the container before each run, so every timed build starts from nothing. The
    // last build's plan stays for all the measurements that follow.
    const double build = medianMicroseconds([&] { addPlan(container); }, [&] { container.deleteChildren(); });
    // Counted once, untimed, only for the printed header.
    int nodes = 0;
    scene.visit([&](Node&, const QMatrix4x4&) {
        ++nodes;
        return Visit::Continue;
    });

    // sink takes a value from every measured step and decides the exit code, so none of the
    // results goes unused.
    float sink = 0.0f;
    const double visit = medianMicroseconds([&] {
        scene.visit([&](Node&, const QMatrix4x4& absolute) {
            sink += absolute(0, 3);
            return Visit::Continue;
        });
    });
    // The same walk as above, but each node computes its own absolute matrix instead of taking the
    // one the visit passes in.
    const double eachAbsolute = medianMicroseconds([&] {
        scene.visit([&](Node& node, const QMatrix4x4&) {
            sink += node.absoluteMatrix()(0, 3);
            return Visit::Continue;
        });
    });
    // addPlan never adds this name, so the lookup can stop at no node.
    const double find = medianMicroseconds([&] { sink += scene.findNode("K_MISSING") ? 1.0f : 0.0f; });
    // Rolls are not restored: each of the 21 runs adds another 90 degrees.
    const double roll = medianMicroseconds([&] {
        for (const auto& article : container.children())
            article->setRollAngle(article->rollAngle() + 90.0f);
    });

    // Added after the timed visits, so the camera is neither counted in nodes nor visited above.
    auto& camera = root.addNew<CameraNode>("camAUF");
    camera.setStyle(CameraStyle::Orthogonal);
    camera.setPosition(QVector3D(1200, 9000, 200));
    camera.setDirection(QVector3D(0, -1, 0));
    camera.setUp(QVector3D(0, 0, -1));
    camera.setDepthOfView(10000);
    constexpr int kPoints = 10000;
    const double projectTime = medianMicroseconds([&] {
        for (int i = 0; i < kPoints; ++i) {
            // The points form a 100 × 100 grid in x and z, one apart; for example, i = 250 gives
            // (50, 0, 2). Each point goes back through unproject at its own depth.
            const ProjectedPoint p = project(camera, 1280, 1024, QVector3D(float(i % 100), 0, float(i / 100)));
            sink += float(unproject(camera, 1280, 1024, p.pixel.x(), p.pixel.y(), p.depth).x());
        }
    });

    // prepare rebuilds a full plan before every timed deletion, clearing any plan still present
    // first.
    const double destroy = medianMicroseconds([&] { container.deleteChildren(); }, [&] {
        container.deleteChildren();
        addPlan(container);
    });

    std::printf("scene of %d articles, %d nodes\n", kArticles, nodes);
    std::printf("build plan                        %10.1f us\n", build);
    std::printf("visit with absolute matrices      %10.1f us\n", visit);
    std::printf("absoluteMatrix() of every node    %10.1f us\n", eachAbsolute);
    std::printf("findNode, name not present        %10.1f us\n", find);
    std::printf("roll step of every article        %10.1f us\n", roll);
    // The median covers all 10000 points, so it is divided down to one point.
    std::printf("project + unproject, per point    %10.3f us\n", projectTime / kPoints);
    std::printf("delete plan                       %10.1f us\n", destroy);
    return sink == 12345.0f ? 1 : 0;
}
