// Opening a plan of 300 articles against the sample catalogue HMZ.VCD in the working directory: the
// plan is placed and saved once, opened by a planner just started, then opened again and again ("Öffnen"
// with the trees and the fittings passes installed, as in the planner). Prints the median, the first
// opening and what the time goes to. Before that, hostile plan files of 10 MB are read and checked as
// opening does, and the peak memory each took is printed (goal: at most 100 MB each).

#include "bench_support.h"
#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "plans/adtg_writer.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/material_library.h"

#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>

using namespace duxo;

namespace {

// Placed once into the kitchen, and also the divisor that spreads the placements over the
// catalogue's article numbers.
constexpr int kArticles = 300;
// Every timed step is repeated this often: the medians are taken over these runs, and the routine
// totals are divided by it to give one opening.
constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` to now, on the steady clock, so that wall-clock changes cannot skew a
// run.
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
    // Collects, in the dataset's order, the numbers of the rows whose TYP is ARTIKEL.
    for (all.first(); !all.eof(); all.next()) {
        if (all.text(QStringLiteral("TYP")) == u"ARTIKEL")
            numbers.push_back(all.text(QStringLiteral("ARTNR")));
    }
    for (int i = 0; i < kArticles; ++i) {
        // Spreads the 300 choices evenly over the list: with 1200 numbers, i = 5 takes index 5 ×
        // 1200 / 300 = 20. With fewer than 300 numbers, the same index comes up more than once.
        const QString& artnr = numbers[std::size_t(i) * numbers.size() / kArticles];
        // Fifteen units a row, 60 apart, with rows 40 apart: i = 31 lands at x 60, y 80. Only a
        // unit that loads gets its position record, so `placed` can be below 300.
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
    // The previously installed routine is captured by value and still called, so opening behaves
    // as before. `spent` is held by reference and must outlive the wrapper. Time adds up over all
    // runs, including the calls made while reopening.
    routine = [inner = routine, &spent, name](Args... args) {
        const auto start = Clock::now();
        if (inner)
            inner(args...);
        spent[name] += since(start);
    };
}

// --- hostile files --------------------------------------------------------------------------------

constexpr qsizetype kHostileBytes = 10 * 1024 * 1024;

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKib(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// The recordset of `columns`, its one row written `rows` times over until the file is 10 MB.
QByteArray repeatedRows(const QList<plans::Column>& columns, const QVariantList& row)
{
    // A table with a single unchanged row, so that the bytes one row adds can be cut out below.
    plans::Table one{columns, {{plans::RowState::Unchanged, row, {}}}};
    const QByteArray head = plans::writeAdtg(plans::Table{columns, {}});
    const QByteArray withRow = plans::writeAdtg(one);
    // The last byte of the empty recordset is taken as its trailer. The bytes that the written row
    // adds in front of that trailer count as one row.
    const QByteArray rowBytes = withRow.mid(head.size() - 1, withRow.size() - head.size());
    QByteArray file = head.left(head.size() - 1);
    // Stops before the next row would reach 10 MB, so the file ends just under the limit plus the
    // one trailing byte.
    while (file.size() + rowBytes.size() < kHostileBytes)
        file += rowBytes;
    return file + head.right(1);
}

// Columns named C0, C1, … made by `make`, so every file of the same kind has the same layout.
QList<plans::Column> columns(int count, const std::function<plans::Column(const QString&)>& make)
{
    QList<plans::Column> list;
    for (int c = 0; c < count; ++c)
        list.append(make(QStringLiteral("C%1").arg(c)));
    return list;
}

void hostileFiles()
{
    // A fixed text of length 0 with its null flags cleared, so each value must be present yet
    // holds nothing.
    const auto fixedEmpty = [](const QString& name) {
        plans::Column c = plans::textColumn(name, 0, plans::TextKind::Fixed);
        c.flags &= ~plans::ColumnFlags(plans::ColumnFlag::Nullable | plans::ColumnFlag::MayBeNull);
        return c;
    };
    const auto text = [](const QString& name) { return plans::textColumn(name, 255); };
    const auto number = [](const QString& name) { return plans::numberColumn(name, plans::ColumnType::Double); };
    struct Hostile {
        const char* what;
        QByteArray bytes;
    };
    const Hostile files[] = {
        {"one-byte rows of 200 empty fixed texts", repeatedRows(columns(200, fixedEmpty), QVariantList(200, QString()))},
        {"all-null rows of 200 columns", repeatedRows(columns(200, number), QVariantList(200))},
        {"one-character texts, 100 a row", repeatedRows(columns(100, text), QVariantList(100, QStringLiteral("x")))},
        {"empty texts, 100 a row", repeatedRows(columns(100, text), QVariantList(100, QStringLiteral("")))},
        {"numbers, 100 a row", repeatedRows(columns(100, number), QVariantList(100, 1.5))},
    };
    // The folder and BOESE.POS go away when this function returns.
    QTemporaryDir dir;
    const QString positions = dir.filePath(QStringLiteral("BOESE.POS"));
    std::printf("reading hostile position files of 10 MB into a working table as opening does\n");
    for (const Hostile& hostile : files) {
        QFile list(positions);
        list.open(QIODevice::WriteOnly);
        list.write(hostile.bytes);
        list.close();
        // Memory the last file freed goes back to the system, and the peak starts again from here.
        malloc_trim(0);
        // On Linux, writing 5 to clear_refs resets the peak resident size (VmHWM) to the current
        // one. VmHWM minus `before` is then what this read alone took at most.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKib("VmRSS");
        double ms = 0;
        QString outcome;
        ms = bench::milliseconds([&] {
            // Either a table or an error pair. For an error, only the English text after the first
            // ": " is printed.
            auto read = plans::readRecordsetFile(positions);
            if (const auto* error = std::get_if<planner::TextPair>(&read)) {
                outcome = error->en.section(QStringLiteral(": "), 1);
                return;
            }
            // The conversion to the working table is inside the timing, since opening does it as
            // well.
            const catalogue::PlainTable table = plans::toPlainTable(std::move(std::get<plans::Table>(read)));
            outcome = QStringLiteral("read, %1 rows").arg(table.rows.size());
        });
        const double peakMb = double(statusKib("VmHWM") - before) / 1024.0;
        std::printf("  %-40s %6.1f MB file  peak +%6.1f MB  %7.1f ms  %s\n", hostile.what,
                    double(hostile.bytes.size()) / (1024 * 1024), peakMb, ms, qPrintable(outcome.left(70)));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    hostileFiles();
    // The session's planner gets the trees and the fittings passes, like the one timed below.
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
    // The scripted UI answers the file dialog with queued names, so one name is queued before each
    // save or open click.
    ui.fileNames.push_back(file);
    plans::SpeichernClick(p);
    // A plan still marked as modified means the save did not complete.
    if (p.modified) {
        std::fprintf(stderr, "saving failed: %s\n", qPrintable(ui.messages.join(u'\n')));
        return 1;
    }

    // Right after start-up nothing is cached yet: meshes are parsed and textures decoded on the way.
    planner::testing::ScriptedUi coldUi;
    // A second planner with its own UI, opened once, gives the figure for an empty cache. The
    // timed runs below use the already warm `p`.
    planner::Planner cold(coldUi);
    browse::attach(cold);
    fittings::attach(cold);
    app::FormCreate(cold, QStringLiteral("D"), QStringLiteral("A"));
    coldUi.fileNames.push_back(file);
    const auto coldStart = Clock::now();
    plans::oeffnenClick(cold);
    const double first = since(coldStart);

    std::map<std::string, double> spent;
    // Wrapped only after the cold opening, so `spent` holds just the seven openings of `p`.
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
    // The units rebuilt by the last opening. The per-article figure divides by this, not by
    // kArticles.
    const int restored = int(p.nodes.freeformARTIKEL->childCount());

    // The steps opening does without a routine of its own, timed alone.
    std::vector<double> reading;
    std::vector<double> textures;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        // The result is not used: only the time for reading and checking both files counts.
        const auto read = plans::readPlanFiles(file);
        reading.push_back(since(start));
        start = Clock::now();
        scene::LADETEXTUREN(p);
        textures.push_back(since(start));
    }
    std::vector<QString> numbers;
    // The article numbers in the order of the position records left by the last opening.
    catalogue::Dataset& pos = p.data->tablePOS;
    for (pos.first(); !pos.eof(); pos.next())
        numbers.push_back(pos.text(QStringLiteral("ARTNR")));
    std::vector<double> loading;
    for (int run = 0; run < kRuns; ++run) {
        // Cleared before each run, so every run builds all units from nothing. The units are
        // placed at the origin, and the final argument is false, unlike in placeKitchen.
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
    // The routine figures are means per opening (total ÷ kRuns), while the other steps are
    // medians.
    for (const auto& [name, ms] : spent) {
        row(name, ms / kRuns);
        routines += ms / kRuns;
    }
    const double rebuilding = median(loading);
    row("reading and checking both files", median(reading));
    row("article loading, 300 x LADEARTIKEL", rebuilding);
    row("textures of the library (LADETEXTUREN)", median(textures));
    // What the listed steps do not explain. It comes from medians and means taken in separate
    // runs, so it is an estimate and can even come out negative.
    row("the rest: tables, room, names, scales, views", total - routines - median(reading) - rebuilding - median(textures));
    // Counts every message the scripted UI received, during saving and during all openings of `p`.
    std::printf("  messages shown: %lld\n", qlonglong(ui.messages.size()));
    return 0;
}
