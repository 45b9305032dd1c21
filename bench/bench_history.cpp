// Undo, redo and autosave on a plan of 300 articles (sample catalogue HMZ.VCD in the working directory,
// with the trees, the fittings passes and the views installed as in the planner): one undo or redo of a
// move, of a change of the room measures (which rebuilds everything), the memory 100 steps take, and how long an autosave holds up the user-interface thread (taking
// the plan) beside the write the worker thread does.

#include "bench_support.h"
#include "browse/browser.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "history/autosave.h"
#include "history/history.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "scene/room.h"
#include "views/views.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr int kSteps = 100;
constexpr int kRuns = 21;

// Resident memory of the process in kB.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Moves the article by 15 cm along X and writes its record, as a step move does.
void stepMove(planner::Planner& p, engine::Node& article)
{
    p.aktARTIKEL = &article;
    article.setPosition(article.position() + QVector3D(15.0f, 0.0f, 0.0f));
    plans::updatePOS(p);
    scene::DEMARKIEREN(p);
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartedPlanner session(argc, argv, [](planner::Planner& q) {
        browse::attach(q);
        fittings::attach(q);
        views::attach(q);
    });
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    bench::fillRoomWithUnits(p, kArticles, 45.0f, [&p] {
        plans::generatePOS(p);
        plans::updatePOS(p);
    });
    scene::DEMARKIEREN(p);
    const std::vector<engine::Node*> placed = scene::articleNodes(*p.nodes.freeformARTIKEL);

    history::History h(p, kSteps);
    h.reset();
    const long before = residentKilobytes();
    std::vector<double> recording;
    for (int i = 0; i < kSteps; ++i) {
        // Each step moves another article; an undo rebuilds whatever it moved.
        const std::vector<engine::Node*> articles = scene::articleNodes(*p.nodes.freeformARTIKEL);
        stepMove(p, *articles[std::size_t(i * 7) % articles.size()]);
        recording.push_back(bench::milliseconds([&h] { h.record(); }));
    }
    const long after = residentKilobytes();

    std::vector<double> undo;
    std::vector<double> redo;
    for (int run = 0; run < kRuns; ++run) {
        undo.push_back(bench::milliseconds([&h] { h.undo(); }));
        redo.push_back(bench::milliseconds([&h] { h.redo(); }));
    }
    // A change of the header (the room measures) rebuilds the whole plan, as opening does.
    p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("885"));
    scene::GENERIERERAUM(p);
    if (!h.record()) {
        std::fprintf(stderr, "the room measures made no step\n");
        return 1;
    }
    std::vector<double> undoRoom;
    for (int run = 0; run < 7; ++run) {
        undoRoom.push_back(bench::milliseconds([&h] { h.undo(); }));
        undoRoom.push_back(bench::milliseconds([&h] { h.redo(); }));
    }

    QTemporaryDir root;
    history::Autosave autosave(p, root.path());
    std::vector<double> blocking;
    std::vector<double> writing;
    p.modified = true;
    for (int run = 0; run < kRuns; ++run) {
        blocking.push_back(bench::milliseconds([&autosave] { autosave.saveNow(); }));
        writing.push_back(bench::milliseconds([&autosave] { autosave.saveNow(true); }));
    }

    std::printf("history of a plan of %d articles (%zu placed), %d steps, medians of %d runs\n", kArticles,
                placed.size(), h.stack().steps(), kRuns);
    std::printf("  undo of one step            %8.1f ms   (goal <= 150 ms)\n", bench::median(undo));
    std::printf("  redo of one step            %8.1f ms   (goal <= 150 ms)\n", bench::median(redo));
    std::printf("  undo or redo of room measures %6.1f ms   (the whole plan rebuilt)\n", bench::median(undoRoom));
    std::printf("  recording a step            %8.2f ms\n", bench::median(recording));
    std::printf("  memory of %d steps          %8.1f MB   (goal <= 50 MB)\n", kSteps, double(after - before) / 1024.0);
    std::printf("  autosave, user-interface thread %6.2f ms   (goal <= 30 ms)\n", bench::median(blocking));
    std::printf("  autosave, taken and written %8.1f ms   (worker thread)\n", bench::median(writing));
    std::printf("  messages shown: %lld\n", qlonglong(session.ui.messages.size()));
    return 0;
}
