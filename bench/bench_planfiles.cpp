// Opening a plan of 300 articles against the sample catalogue HMZ.VCD in the working directory: the
// plan is placed and saved once, opened by a planner just started, then opened again and again ("Öffnen"
// with the trees and the fittings passes installed, as in the planner). Prints the median, the first
// opening and what the time goes to.

#include "bench_support.h"
#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/material_library.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench::median;

// 300 base, wall and tall units spread over the catalogue's article numbers, placed in rows.
void placeKitchen(planner::Planner& p)
{
    std::vector<QString> numbers;
    catalogue::Dataset& all = p.data->queryALLEARTIKEL;
    for (all.first(); !all.eof(); all.next()) {
        if (all.text(QStringLiteral("TYP")) == u"ARTIKEL")
            numbers.push_back(all.text(QStringLiteral("ARTNR")));
    }
    for (int i = 0; i < kArticles; ++i) {
        const QString& artnr = numbers[std::size_t(i) * numbers.size() / kArticles];
        if (scene::LADEARTIKEL(p, artnr, float(i % 15) * 60.0f, float(i / 15) * 40.0f, 0, 0, true)) {
            plans::generatePOS(p);
            plans::updatePOS(p);
        }
    }
}

// Wraps an installed routine so that its time is added up under `name`.
template <typename... Args>
void timeRoutine(std::function<void(Args...)>& routine, std::map<std::string, double>& spent, const char* name)
{
    routine = [inner = routine, &spent, name](Args... args) {
        const auto start = Clock::now();
        if (inner)
            inner(args...);
        spent[name] += since(start);
    };
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartedPlanner session(argc, argv, [](planner::Planner& q) {
        browse::attach(q);
        fittings::attach(q);
    });
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    planner::testing::ScriptedUi& ui = session.ui;

    placeKitchen(p);
    const int placed = p.data->tablePOS.count();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BENCH.HMZ"));
    ui.fileNames.push_back(file);
    plans::SpeichernClick(p);
    if (p.modified) {
        std::fprintf(stderr, "saving failed: %s\n", qPrintable(ui.messages.join(u'\n')));
        return 1;
    }

    // Right after start-up nothing is cached yet: meshes are parsed and textures decoded on the way.
    planner::testing::ScriptedUi coldUi;
    planner::Planner cold(coldUi);
    browse::attach(cold);
    fittings::attach(cold);
    app::FormCreate(cold, QStringLiteral("D"), QStringLiteral("A"));
    coldUi.fileNames.push_back(file);
    const auto coldStart = Clock::now();
    plans::oeffnenClick(cold);
    const double first = since(coldStart);

    std::map<std::string, double> spent;
    timeRoutine(p.routines.FRONTWECHSEL, spent, "front pass (FRONTWECHSEL)");
    timeRoutine(p.routines.GRIFFWECHSEL, spent, "handle pass (GRIFFWECHSEL)");
    timeRoutine(p.routines.LADESORTIMENT, spent, "trees of the assortment (LADESORTIMENT)");
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        ui.fileNames.push_back(file);
        const auto start = Clock::now();
        plans::oeffnenClick(p);
        runs.push_back(since(start));
    }
    const double total = median(runs);
    const int restored = int(p.nodes.freeformARTIKEL->childCount());

    // The steps opening does without a routine of its own, timed alone.
    std::vector<double> reading;
    std::vector<double> textures;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        const auto read = plans::readPlanFiles(file);
        reading.push_back(since(start));
        start = Clock::now();
        scene::LADETEXTUREN(p);
        textures.push_back(since(start));
    }
    std::vector<QString> numbers;
    catalogue::Dataset& pos = p.data->tablePOS;
    for (pos.first(); !pos.eof(); pos.next())
        numbers.push_back(pos.text(QStringLiteral("ARTNR")));
    std::vector<double> loading;
    for (int run = 0; run < kRuns; ++run) {
        p.nodes.freeformARTIKEL->deleteChildren();
        const auto start = Clock::now();
        for (const QString& artnr : numbers)
            scene::LADEARTIKEL(p, artnr, 0, 0, 0, 0, false);
        loading.push_back(since(start));
    }

    std::printf("opening a plan of %d articles (%d placed, %d rebuilt), %d runs\n", kArticles, placed, restored, kRuns);
    std::printf("  median %9.1f ms   min %9.1f ms   max %9.1f ms   %6.2f ms/article\n", total,
                *std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()),
                total / restored);
    std::printf("  first opening right after start-up (nothing cached yet): %9.1f ms\n", first);
    std::printf("\nwhere the time goes (per opening; the routines measured inside it, the other steps alone):\n");
    const auto row = [total](const std::string& step, double ms) {
        std::printf("  %-52s %9.1f ms  %5.1f %%\n", step.c_str(), ms, 100.0 * ms / total);
    };
    double routines = 0;
    for (const auto& [name, ms] : spent) {
        row(name, ms / kRuns);
        routines += ms / kRuns;
    }
    const double rebuilding = median(loading);
    row("reading and checking both files", median(reading));
    row("article loading, 300 x LADEARTIKEL", rebuilding);
    row("textures of the library (LADETEXTUREN)", median(textures));
    row("the rest: tables, room, names, scales, views", total - routines - median(reading) - rebuilding - median(textures));
    std::printf("  messages shown: %lld\n", qlonglong(ui.messages.size()));
    return 0;
}
