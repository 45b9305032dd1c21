// The front pass (FRONTWECHSEL) against the sample catalogue HMZ.VCD in the working directory: 300
// placed articles with fronts, spread over the catalogue, every third wearing the accent colour. The
// pass reloads and refits every front and then runs the handle pass; the figures are medians of
// repeated passes, with the handle pass alone for comparison.

#include "bench_support.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "fittings/front_pass.h"
#include "fittings/handles.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"

#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace duxo;

namespace {

// Articles placed, spread evenly over every article that has a front.
constexpr int kArticles = 300;
// Passes behind each median figure.
constexpr int kRuns = 21;

using bench::milliseconds;

// Median of kRuns timed runs of the given work.
double median(const std::function<void()>& run)
{
    return bench::medianMilliseconds(kRuns, run);
}

// Every article whose parts list has a front, in article-number order.
QStringList articlesWithFronts(planner::Planner& p)
{
    // Rows are walked in the dataset's order, and an article is skipped only when it equals the
    // last number kept, so this takes one entry per article only if each article's rows lie
    // together.
    QStringList numbers;
    catalogue::Dataset& all = p.data->queryPLISTALLE;
    for (all.first(); !all.eof(); all.next()) {
        const QString artnr = all.text(QStringLiteral("ARTNR"));
        if (all.text(QStringLiteral("CHILD")).startsWith(u"F_") && (numbers.isEmpty() || numbers.last() != artnr))
            numbers << artnr;
    }
    return numbers;
}

int placeArticles(planner::Planner& p, const QStringList& numbers)
{
    int fronts = 0;
    for (int i = 0; i < kArticles; ++i) {
        // Evenly spread over the list: with 100 articles having fronts, each is placed three
        // times.
        const QString& artnr = numbers[qsizetype(i) * numbers.size() / kArticles];
        // A grid 20 wide with 100 between places: i = 45 stands at x 500, y 200.
        const float x = float(i % 20) * 100.0f;
        const float y = float(i / 20) * 100.0f;
        engine::MeshNode* article = scene::LADEARTIKEL(p, artnr, x, y, 0, 0, true);
        // An article that fails to load is skipped: it gets no POS record and adds no fronts.
        if (!article)
            continue;
        // POS is regenerated after each load, so the new article's record exists before locate
        // looks for it.
        plans::generatePOS(p);
        // i = 2, 5, 8 and so on: every third article gets FRONTNR 2.
        if (i % 3 == 2) {
            catalogue::TableDataset& pos = p.data->tablePOS;
            pos.locate(QStringLiteral("IDENT"), article->name());
            pos.edit();
            pos.setField(QStringLiteral("FRONTNR"), 2);
            pos.post();
        }
        // Fronts are counted as the article's children whose name begins with F_.
        for (const auto& child : article->children())
            fronts += child->name().startsWith(u"F_") ? 1 : 0;
    }
    return fronts;
}

} // namespace

int main(int argc, char** argv)
{
    // The fittings are attached while the planner starts, before the catalogue is used.
    bench::StartedPlanner session(argc, argv, [](planner::Planner& q) { fittings::attach(q); });
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    planner::testing::ScriptedUi& ui = session.ui;
    const QStringList numbers = articlesWithFronts(p);
    if (numbers.isEmpty()) {
        std::fprintf(stderr, "the catalogue has no articles with fronts\n");
        return 1;
    }
    const int fronts = placeArticles(p, numbers);
    // Handle slots are the children of placed articles whose name contains GRIFF.
    const int handles = [&p] {
        int count = 0;
        for (const engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
            for (const auto& child : article->children())
                count += child->name().contains(u"GRIFF") ? 1 : 0;
        }
        return count;
    }();

    // The first pass is timed once, apart from the repeated ones.
    const double first = milliseconds([&p] { fittings::FRONTWECHSEL(p); });
    const int parsedBefore = p.meshCache.parseCount();
    const double pass = median([&p] { fittings::FRONTWECHSEL(p); });
    const double handlePass = median([&p] { fittings::GRIFFWECHSEL(p, p.settings.aktGRIFF); });
    // Parses counted over the repeated front passes and the handle passes.
    const int parsedDuring = p.meshCache.parseCount() - parsedBefore;
    // The first pass in new cores parses their meshes once.
    p.settings.aktFRONT = QStringLiteral("TFME01");
    p.settings.aktFRONT2 = QStringLiteral("TFSC02");
    const double switched = milliseconds([&p] { fittings::FRONTWECHSEL(p); });
    const double traveno = median([&p] { fittings::FRONTWECHSEL(p); });

    std::printf("front pass (FRONTWECHSEL) against HMZ.VCD: %d articles (of %lld with fronts), %d fronts, "
                "%d handle slots\n",
                kArticles, qlonglong(numbers.size()), fronts, handles);
    std::printf("  first pass (main FME01, accent FEH01):            %8.1f ms\n", first);
    std::printf("  median of %d passes:                              %8.1f ms  %6.3f ms/article\n", kRuns, pass,
                pass / kArticles);
    std::printf("    of which the handle pass alone (median):         %8.1f ms\n", handlePass);
    std::printf("  first pass in the TRAVENO cores (\"_ART\"):           %8.1f ms\n", switched);
    std::printf("  median of %d passes, TRAVENO cores:                 %8.1f ms\n", kRuns, traveno);
    std::printf("  meshes parsed during the repeated passes: %d; messages shown: %lld\n", parsedDuring,
                qlonglong(ui.messages.size()));
    return 0;
}
