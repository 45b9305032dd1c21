// Figures for the catalogue browser on the sample catalogue: applying an assortment, the match-code
// search, painting selector cells with and without decoding their thumbnails, and a colour pick.
#include "bench_support.h"

#include "app/startup.h"
#include "browse/browser.h"
#include "browse/dispatch.h"
#include "catalogue/datasets.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace duxo;

namespace {

using Clock = std::chrono::steady_clock;

// The mean, not a median: total wall time of all runs divided by runs, so a slow first run weighs
// on the figure; runs must be above zero.
template <typename Work>
double averageMs(int runs, Work work)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

void search(planner::Planner& p, const QString& text)
{
    p.controls.setText(QStringLiteral("editMATCHCODE"), text);
    browse::editMATCHCODEChange(p);
}

} // namespace

int main()
{
    if (!bench::hasSampleCatalogue())
        return 0;
    QTemporaryDir dir;
    // The planner works on a copy in a temporary directory, leaving HMZ.VCD in the working
    // directory as it was.
    QFile::copy(QStringLiteral("HMZ.VCD"), dir.filePath(QStringLiteral("HMZ.VCD")));
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    browse::Browser& b = browse::attach(p);
    // Routed before FormCreate, so a click on the planning button during startup shows the
    // planning catalogue.
    p.routines.speedbuttonPLANENClick = [&p] { browse::showPlanningCatalogue(p); };
    app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"), dir.path());

    for (const char* code : {"A", "S"})
        std::printf("LADESORTIMENT %s (both trees rebuilt, defaults selected): %.2f ms\n", code,
                    averageMs(20, [&p, code] { browse::LADESORTIMENT(p, QString::fromLatin1(code)); }));

    // An empty text lists every row; the row count printed next is for that search.
    std::printf("match-code search, empty text: %.2f ms\n", averageMs(20, [&p] { search(p, {}); }));
    std::printf("  rows listed: %d\n", b.selector.rowCount());
    std::printf("match-code search \"spüle\": %.2f ms\n", averageMs(20, [&p] { search(p, QStringLiteral("spüle")); }));

    // Back to the empty search, so rows covers the whole list for the cell passes below.
    search(p, {});
    const int rows = b.selector.rowCount();
    // A single run, so the thumbnails of the first screen are decoded here and the 100 runs that
    // follow find them cached.
    const double firstScreen = averageMs(1, [&b] {
        for (int row = 0; row < browse::cell::kVisibleCells; ++row)
            b.selector.cell(row);
    });
    std::printf("first screen of %d cells, thumbnails decoded: %.2f ms\n", browse::cell::kVisibleCells, firstScreen);
    std::printf("same screen again, thumbnails cached: %.3f ms\n", averageMs(100, [&b] {
                    for (int row = 0; row < browse::cell::kVisibleCells; ++row)
                        b.selector.cell(row);
                }));
    const double wholeList = averageMs(1, [&b, rows] {
        for (int row = 0; row < rows; ++row)
            b.selector.cell(row);
    });
    // thumbnailDecodes is a running count, so it includes the thumbnails decoded for the first
    // screen.
    std::printf("every cell of the whole list once (%d cells, %d thumbnails decoded): %.1f ms, %.3f ms per cell\n", rows,
                b.selector.thumbnailDecodes(), wholeList, wholeList / rows);

    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
    p.controls.setDown(QStringLiteral("speedbutton3D"), true);
    p.settings.aktKAT3D = QStringLiteral("KATAPL");
    browse::show3DCatalogue(p);
    std::printf("worktop colour pick (texture applied): %.3f ms\n", averageMs(20, [&p] {
                    // Steps to the next row, wrapping to row 0 after the last, so each run picks
                    // another colour.
                    p.data->queryALIST.moveTo((p.data->queryALIST.position() + 1) % p.data->queryALIST.count());
                    browse::selectorClick(p);
                }));
    return 0;
}
