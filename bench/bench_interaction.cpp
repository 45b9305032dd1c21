// Dragging an article over a plan of 300 articles in the planning view (1280 × 1024 viewer, sample
// catalogue HMZ.VCD in the working directory): the whole move handler per pointer move, and its parts
// on their own — the wall-contact check (set 1), the object-snap check (set 2) and the wall-distance
// strips.

#include "bench_support.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "interaction/pointer.h"
#include "interaction/snapping.h"
#include "interaction/wall_distance.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr int kMoves = 400;

// Microseconds per run of `step` over kMoves runs.
double microsecondsPerRun(const std::function<void(int)>& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i)
        step(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kMoves;
}

// A 900 × 900 room with base units in rows along the floor and wall units over every other one.
void placeArticles(planner::Planner& p)
{
    bench::fillRoomWithUnits(p, kArticles, 45.0f, [&p] { plans::generatePOS(p); });
    scene::HIDEARTIKELCHILDREN(p);
    scene::DEMARKIEREN(p);
}

QPoint pixel(const planner::Planner& p, float roomX, float roomZ)
{
    return engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, {roomX, 0.0f, roomZ}).pixel.toPoint();
}

// A pointer path over the whole room and back, a few pixels a move.
QPoint along(const planner::Planner& p, int i)
{
    const float t = float(i % 200) / 200.0f;
    const float f = i / 200 % 2 == 0 ? t : 1.0f - t;
    return pixel(p, 60.0f + 780.0f * f, 450.0f + 300.0f * (f - 0.5f));
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartedPlanner session(argc, argv);
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    p.currentCamera = p.nodes.camAUF;
    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
    p.viewerWidth = 1280;
    p.viewerHeight = 1024;
    placeArticles(p);
    scene::CAMAUFEINBOXEN(p);

    // Grab the first base unit and drag it.
    engine::Node* dragged = scene::articleNodes(*p.nodes.freeformARTIKEL).front();
    const QPoint start = pixel(p, dragged->position().x() + 30.0f, -dragged->position().y() + 30.0f);
    const interaction::ShiftState left = interaction::ShiftMember::Left;
    interaction::viewer3DMouseDown(p, Qt::LeftButton, left, start.x(), start.y());
    if (p.currentArticle() != dragged) {
        std::fprintf(stderr, "the press did not select the article\n");
        return 1;
    }
    const double move = microsecondsPerRun([&](int i) {
        const QPoint at = along(p, i);
        interaction::viewer3DMouseMove(p, left, at.x(), at.y());
    });
    const double wallContact = microsecondsPerRun([&](int) { interaction::checkCollisionManager1(p); });
    const double objectSnap = microsecondsPerRun([&](int) { interaction::checkCollisionManager2(p); });
    const double strips = microsecondsPerRun([&](int) { interaction::ZEIGEWANDABSTAND(p); });

    std::printf("drag over %d articles, %d moves, viewer 1280 x 1024\n", kArticles, kMoves);
    std::printf("  move handler (all of it)     %8.1f us per move\n", move);
    std::printf("  wall-contact check, set 1    %8.1f us\n", wallContact);
    std::printf("  object-snap check, set 2     %8.1f us\n", objectSnap);
    std::printf("  wall-distance strips         %8.1f us\n", strips);
    return 0;
}
