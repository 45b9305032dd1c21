// The dimension chains while an article is dragged over a plan of 300 articles in the planning view
// (1280 × 1024 viewer, sample catalogue HMZ.VCD in the working directory): per pointer move, the
// processor time of the dimension work (reading the articles, building the chains, laying them out
// and painting them over the frame), all of it and its parts, beside the machine's load.

#include "bench_support.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "interaction/pointer.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"
#include "views/plan_dimensions.h"

#include <QFile>
#include <QPainter>

#include <cstdio>
#include <functional>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr int kMoves = 300;

QPoint pixel(const planner::Planner& p, float roomX, float roomZ)
{
    return engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, {roomX, 0.0f, roomZ}).pixel.toPoint();
}

QPoint along(const planner::Planner& p, int i)
{
    const float t = float(i % 150) / 150.0f;
    const float f = i / 150 % 2 == 0 ? t : 1.0f - t;
    return pixel(p, 60.0f + 780.0f * f, 450.0f + 300.0f * (f - 0.5f));
}

QString machineLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readLine()).section(u' ', 0, 2) : QStringLiteral("?");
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
    // Rows of base units with wall units over every third place: rows along the walls and islands.
    bench::fillRoomWithUnits(p, kArticles, 90.0f, [&p] { plans::generatePOS(p); });
    scene::HIDEARTIKELCHILDREN(p);
    scene::DEMARKIEREN(p);
    scene::CAMAUFEINBOXEN(p);
    p.controls.setChecked(views::kDimensionsOption, true);

    engine::Node* dragged = scene::articleNodes(*p.nodes.freeformARTIKEL).front();
    const QPoint start = pixel(p, dragged->position().x() + 30.0f, -dragged->position().y() + 30.0f);
    const interaction::ShiftState left = interaction::ShiftMember::Left;
    interaction::viewer3DMouseDown(p, Qt::LeftButton, left, start.x(), start.y());

    QImage frame(p.viewerWidth, p.viewerHeight, QImage::Format_RGB32);
    views::PlanReader reader;
    double all = 0.0, read = 0.0, chains = 0.0, layout = 0.0, worst = 0.0;
    std::size_t labels = 0;
    const auto cpu = [](const std::function<void()>& run) {
        const double before = bench::processorMilliseconds();
        run();
        return bench::processorMilliseconds() - before;
    };
    for (int i = 0; i < kMoves; ++i) {
        const QPoint at = along(p, i);
        interaction::viewer3DMouseMove(p, left, at.x(), at.y());
        // What one frame's painting over the view costs, from the articles to the painted texts.
        const double move = cpu([&] {
            QPainter painter(&frame);
            views::paintPlanDimensions(painter, p, reader);
        });
        all += move;
        worst = std::max(worst, move);
        // Its parts, once more on their own.
        views::RoomPlan room;
        std::vector<views::Chain> built;
        read += cpu([&] { room = reader.read(p); });
        chains += cpu([&] { built = views::planChains(room); });
        layout += cpu([&] {
            views::DimensionStyle style;
            style.textWidth = [](const QString& s) { return 7.0 * s.size(); };
            labels = views::layoutDimensions(built, views::planToViewer(p), style, QLocale::c()).labels.size();
        });
    }
    std::printf("dimension chains while dragging over %d articles, %d moves, viewer 1280 x 1024, load %s\n",
                kArticles, kMoves, qPrintable(machineLoad()));
    std::printf("  %zu measures on screen\n", labels);
    std::printf("  dimension work per move (processor) %8.3f ms, slowest %.3f ms\n", all / kMoves, worst);
    std::printf("    reading the articles              %8.3f ms\n", read / kMoves);
    std::printf("    building the chains               %8.3f ms\n", chains / kMoves);
    std::printf("    laying them out                   %8.3f ms\n", layout / kMoves);
    return 0;
}
