// Article loading against the sample catalogue HMZ.VCD in the working directory: the 20 articles with
// the longest parts lists, first loaded (meshes parsed and textures decoded for the first time) and then
// loaded again (everything cached), and 300 articles in a row through the whole catalogue. Then the
// steps of a load timed on their own over the same 300 articles, to show what dominates.

#include "bench_support.h"
#include "catalogue/blobs.h"
#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "engine/mesh3ds.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "scene/article_loading.h"
#include "scene/fitting.h"

#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace duxo;

namespace {

using bench::milliseconds;

// Only this many articles, those with the longest parts lists, are loaded in the first and the
// cached run; main exits with code 1 when fewer articles have a parts list at all.
constexpr int kComplex = 20;
// Number of articles taken evenly across the article-number order; with fewer articles than this,
// the index i * n / kInARow repeats articles (with 150 articles, each is loaded twice).
constexpr int kInARow = 300;

// An article number with the number of rows its parts list has in queryPLISTALLE.
struct Article {
    QString artnr;
    int parts = 0;
};

// Every article with a parts list, longest lists first.
std::vector<Article> articlesByParts(planner::Planner& p)
{
    // Counts rows per ARTNR, so an article listed in 12 rows gets 12; articles with no parts-list
    // row never appear.
    QHash<QString, int> parts;
    catalogue::Dataset& all = p.data->queryPLISTALLE;
    for (all.first(); !all.eof(); all.next())
        ++parts[all.text(QStringLiteral("ARTNR"))];
    std::vector<Article> articles;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        articles.push_back({it.key(), it.value()});
    // Ties in the count are broken by article number, so the order does not depend on the hash's
    // iteration order.
    std::stable_sort(articles.begin(), articles.end(), [](const Article& a, const Article& b) {
        return a.parts != b.parts ? a.parts > b.parts : a.artnr < b.artnr;
    });
    return articles;
}

// Each article goes through LADEARTIKEL with the same position and flags and the caller's random
// source, so two runs differ only in the article numbers given.
void loadAll(planner::Planner& p, const std::vector<QString>& numbers, const scene::UniformRandom& random)
{
    for (const QString& artnr : numbers)
        scene::LADEARTIKEL(p, artnr, 100, 100, 0, 0, true, random);
}

// The steps of loading the same articles, each on its own: the parts-list queries, parsing every mesh
// once, copying a parsed mesh for every part, fitting the copies, decoding every texture once.
void timeSteps(planner::Planner& p, const std::vector<QString>& numbers, double total)
{
    // One entry per parts-list row, repeats kept, so its length is the number of parts the loads
    // place; index i here matches nodes[i] below.
    std::vector<std::pair<QString, scene::PartSize>> parts;
    // The timed work includes setting and opening the query for each article, not only reading the
    // rows.
    const double queries = milliseconds([&] {
        for (const QString& artnr : numbers) {
            p.data->queryPLIST.setQuery(catalogue::partsListQuery(artnr));
            p.data->queryPLIST.open();
            for (p.data->queryPLIST.first(); !p.data->queryPLIST.eof(); p.data->queryPLIST.next()) {
                const catalogue::Dataset& r = p.data->queryPLIST;
                parts.push_back({r.text(QStringLiteral("CHILD")),
                                 {float(r.number(QStringLiteral("BREITE"))), float(r.number(QStringLiteral("HOEHE"))),
                                  float(r.number(QStringLiteral("TIEFE")))}});
            }
        }
    });

    // Inserting a name a second time only replaces an empty mesh, so the hash ends with one entry
    // per distinct part name and parsing counts each mesh once.
    QHash<QString, engine::MeshData> meshes;
    for (const auto& [name, size] : parts)
        meshes.insert(name, {});
    catalogue::Dataset& meshTable = p.data->queryMESH;
    const double parsing = milliseconds([&] {
        for (auto it = meshes.begin(); it != meshes.end(); ++it) {
            // A name with no IDENT match, or a 3DS blob that read3ds rejects, leaves an empty
            // MeshData, which the copying step then hands out like any other.
            if (meshTable.locatePrefix(QStringLiteral("IDENT"), it.key()))
                it.value() = engine::read3ds(meshTable.blob(QStringLiteral("3DS"))).value_or(engine::MeshData{});
        }
    });

    // One node per entry of parts, in the same order, so fitting can pair nodes[i] with parts[i].
    std::vector<std::unique_ptr<engine::MeshNode>> nodes;
    const double copying = milliseconds([&] {
        for (const auto& [name, size] : parts) {
            nodes.push_back(std::make_unique<engine::MeshNode>());
            // QHash::value returns the mesh by value, so a mesh shared by ten parts is handed over
            // ten times.
            nodes.back()->setMesh(meshes.value(name));
        }
    });
    // Fitting draws from this random source of its own.
    const scene::UniformRandom random = scene::systemRandom();
    const double fitting = milliseconds([&] {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // A part name may yield several kinds, each fitted in turn; a name with none leaves
            // its node unfitted.
            for (const scene::PartKind kind : scene::partKinds(parts[i].first))
                scene::fitAs(*nodes[i], kind, parts[i].second, random);
        }
    });

    // A set, so a texture used by many of the articles is decoded once; articles that
    // queryALLEARTIKEL cannot locate add nothing.
    QSet<QString> textures;
    catalogue::Dataset& articles = p.data->queryALLEARTIKEL;
    for (const QString& artnr : numbers) {
        if (articles.locate(QStringLiteral("ARTNR"), artnr))
            textures.insert(articles.text(QStringLiteral("MAP")));
    }
    catalogue::Dataset& textureTable = p.data->queryTEXTURE;
    // The decoded images are dropped; only the time counts.
    const double decoding = milliseconds([&] {
        for (const QString& ident : textures) {
            if (textureTable.locate(QStringLiteral("IDENT"), ident))
                catalogue::decodeJpeg(textureTable.blob(QStringLiteral("JPG")));
        }
    });

    // Percentages are of total, the time of the whole in-a-row load passed in by main.
    std::printf("\nsteps of the %d loads, timed on their own (%zu parts, %lld distinct meshes, %lld plan textures):\n",
                int(numbers.size()), parts.size(), qlonglong(meshes.size()), qlonglong(textures.size()));
    const auto row = [total](const char* step, double ms) {
        std::printf("  %-44s %9.1f ms  %5.1f %%\n", step, ms, 100.0 * ms / total);
    };
    row("parts-list queries", queries);
    row("parsing each mesh once", parsing);
    row("copying a parsed mesh for each part", copying);
    row("fitting the copies", fitting);
    row("decoding each plan-symbol texture once", decoding);
    // What the loads spend beyond the steps measured on their own; since the steps run apart from
    // LADEARTIKEL, this difference can come out negative.
    row("the rest: nodes, lookups, materials, placing", total - queries - parsing - copying - fitting - decoding);
}

} // namespace

int main(int argc, char** argv)
{
    // When the planner could not be started, the benchmark ends with exit code 1.
    bench::StartedPlanner session(argc, argv);
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    planner::testing::ScriptedUi& ui = session.ui;
    const std::vector<Article> articles = articlesByParts(p);
    if (int(articles.size()) < kComplex) {
        std::fprintf(stderr, "the catalogue has only %zu articles with parts\n", articles.size());
        return 1;
    }
    // The one random source shared by all three load runs.
    const scene::UniformRandom random = scene::systemRandom();

    std::vector<QString> complex;
    int complexParts = 0;
    for (int i = 0; i < kComplex; ++i) {
        complex.push_back(articles[std::size_t(i)].artnr);
        complexParts += articles[std::size_t(i)].parts;
    }
    // Decode counts are differences of the running counter: with 10 before, 25 after the first run
    // and 25 after the second, the first run decoded 15 textures and the second 0.
    const int decodedBefore = p.JPGImage->decodeCount();
    const double first = milliseconds([&] { loadAll(p, complex, random); });
    const int decodedFirst = p.JPGImage->decodeCount() - decodedBefore;
    // The same 20 articles in the same planner, so whatever the first run cached is reused here.
    const double again = milliseconds([&] { loadAll(p, complex, random); });
    const int decodedAgain = p.JPGImage->decodeCount() - decodedBefore - decodedFirst;

    // Through the whole catalogue, in article-number order: the meshes they share are parsed once.
    std::vector<Article> byNumber = articles;
    // Article numbers are unique, so this ordering has no ties.
    std::sort(byNumber.begin(), byNumber.end(), [](const Article& a, const Article& b) { return a.artnr < b.artnr; });
    std::vector<QString> inARow;
    // Evenly spaced picks: with 1200 articles, the indices are 0, 4, 8 and so on up to 1196.
    for (int i = 0; i < kInARow; ++i)
        inARow.push_back(byNumber[std::size_t(i) * byNumber.size() / kInARow].artnr);

    // A separate planner, so the 300 loads do not start from the state the two 20-article runs
    // left behind.
    planner::testing::ScriptedUi freshUi;
    planner::Planner fresh(freshUi);
    app::FormCreate(fresh, QStringLiteral("D"), QStringLiteral("A"));
    const double row = milliseconds([&] { loadAll(fresh, inARow, random); });

    std::printf("article loading (LADEARTIKEL) against HMZ.VCD\n");
    std::printf("  %d most complex articles (%d parts, %d to %d each), first load: %9.1f ms  %6.2f ms/article"
                "  (%d textures decoded)\n",
                kComplex, complexParts, articles[kComplex - 1].parts, articles[0].parts, first, first / kComplex,
                decodedFirst);
    std::printf("  the same 20 again, all cached:                              %9.1f ms  %6.2f ms/article"
                "  (%d textures decoded)\n",
                again, again / kComplex, decodedAgain);
    std::printf("  %d articles in a row (fresh planner):                       %9.1f ms  %6.2f ms/article\n",
                kInARow, row, row / kInARow);
    // Messages from both planners' interfaces, the first and the fresh one, added together.
    std::printf("  messages shown: %lld\n", qlonglong(ui.messages.size() + freshUi.messages.size()));

    // A third planner, so the steps are timed without reusing anything the in-a-row loads cached;
    // their load time is passed as the total the steps are compared with.
    planner::testing::ScriptedUi stepsUi;
    planner::Planner steps(stepsUi);
    app::FormCreate(steps, QStringLiteral("D"), QStringLiteral("A"));
    timeSteps(steps, inARow, row);
    return 0;
}
