/*
 * Checks the sample catalogue that the build generated, and the tools that made it. The sample
 * must pass checkCatalogue and hold fixed row counts. The checker tests copy it into a temporary
 * folder, break the copy with SQL through run, and look for each expected problem text in the
 * report. The last test fits generated part meshes to given sizes with fitPartMesh and measures
 * the result.
 */
#include "checker.h"
#include "partmeshes.h"
#include "thumbnails.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace duxo::tools;

namespace {

// The catalogue the build generated into the working folder (tests run in build/bin).
const char* kCatalogue = "HMZ.VCD";

// Returns column 0 of the query's first row, or -1 when preparing or stepping gives no row, which
// also covers a file that failed to open. Opening read-only keeps the shared sample unchanged
// between tests.
int count(const char* path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// Opens the copy read-write and runs every semicolon-separated statement through sqlite3_exec,
// which stops at the first failing one. The result is not checked, so only the checker's report
// shows the effect.
void run(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

TEST(SampleCatalogue, PassesTheChecker)
{
    const CheckReport report = checkCatalogue(QString::fromLatin1(kCatalogue));
    // Failure output lists only the first ten problems.
    EXPECT_TRUE(report.ok()) << report.problems.mid(0, 10).join(u'\n').toStdString();
    // More than 1000 articles keeps an empty catalogue from passing.
    EXPECT_GT(report.articles, 1000);
}

TEST(SampleCatalogue, StoresBothTreesAsDefined)
{
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM TREE WHERE TREENAME = 'tvPLANEN'"), 683);
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM TREE WHERE TREENAME = 'tvPLANEN' AND TEXT LIKE '>%'"), 574);
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM TREE WHERE TREENAME = 'tvPLANEN' AND DEPTH = 0"), 10);
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM TREE WHERE TREENAME = 'tv3D'"), 85);
}

TEST(SampleCatalogue, ColourItemsAreFoundAgainByTheirNumber)
{
    // Colour items must keep ARTNRNEU equal to ARTNR, and every FRONT item needs a row in the
    // FRONT table.
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM ALIST WHERE TYP IN ('FRONT','FARBE','GRIFF') AND ARTNR <> ARTNRNEU"), 0);
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM ALIST WHERE TYP = 'FRONT' AND ARTNR NOT IN (SELECT ARTNR FROM FRONT)"), 0);
    // the window's first part is its pane
    EXPECT_EQ(count(kCatalogue, "SELECT count(*) FROM PLIST WHERE ARTNR LIKE 'xxF%' AND POS = 1 AND CHILD NOT LIKE 'FENSTERSCHEIBE%'"), 0);
}

TEST(Checker, ReportsBrokenReferences)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.vcd"));
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kCatalogue), copy));
    // Three breakages in one batch, each expected below as its own problem text.
    run(copy, "DELETE FROM MESH WHERE IDENT = 'F_TUTUER_ART'; UPDATE ALIST SET THUMBIDENT = 'NOPE' WHERE ARTNR = 'FME01';"
              "UPDATE PLIST SET CHILD = '1BAD' WHERE ARTNR = 'U6065L' AND POS = 1;");
    const CheckReport report = checkCatalogue(copy);
    const QString all = report.problems.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("front core mesh F_TUTUER_ART missing")));
    EXPECT_TRUE(all.contains(QStringLiteral("thumbnail NOPE missing")));
    EXPECT_TRUE(all.contains(QStringLiteral("part name 1BAD")));
    // A path with no file must not report ok.
    EXPECT_FALSE(checkCatalogue(dir.filePath(QStringLiteral("absent.vcd"))).ok());
}

// What the planner refuses or shows wrong must not pass: its marks, its tables and columns, its blobs.
TEST(Checker, ReportsWhatThePlannerCannotUse)
{
    // Each case pairs one SQL change with a fragment of the problem text it must produce, matched
    // as a substring of the joined report.
    const std::pair<const char*, const char*> cases[] = {
        {"PRAGMA application_id = 7", "application id 7 is not the catalogue's"},
        {"PRAGMA user_version = 2", "version 2 is not the planner's 1"},
        {"DROP TABLE POS", "table POS missing"},
        {"ALTER TABLE KOPF DROP COLUMN cam2Z", "column KOPF.cam2Z missing"},
        {"UPDATE TEXTURE SET JPG = x'ffd8ffe000104a46' WHERE IDENT = 'FRAGEZEICHEN'", "texture FRAGEZEICHEN does not decode"},
        {"UPDATE THUMB SET THUMB = x'424d0000' WHERE IDENT = 'crPAN'", "thumbnail crPAN does not decode"},
        {"UPDATE MESH SET \"3DS\" = x'4d4d1000' WHERE IDENT = 'K_KORPUS'", "mesh K_KORPUS does not parse"},
        {"UPDATE ALIST SET BREITE = 'abc' WHERE ARTNR = 'U6065R'", "article U6065R: BREITE = \"abc\" is no size from 0 to 10000 cm"},
        {"UPDATE ALIST SET HOEHE = 1e308 WHERE ARTNR = 'U6065R'", "article U6065R: HOEHE = \"1.0e+308\" is no size"},
        {"UPDATE ALIST SET TIEFE = -1 WHERE ARTNR = 'U6065R'", "article U6065R: TIEFE = \"-1.0\" is no size"},
    };
    for (const auto& [change, problem] : cases) {
        // A fresh copy per case keeps the changes from adding up, so one broken table cannot hide
        // another case's problem.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.vcd"));
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(kCatalogue), copy));
        run(copy, change);
        const CheckReport report = checkCatalogue(copy);
        EXPECT_TRUE(report.problems.join(u'\n').contains(QLatin1String(problem)))
            << change << "\n" << report.problems.mid(0, 5).join(u'\n').toStdString();
    }
}

// The nominal 100 cm models must keep their edges when the planner stretches them.
TEST(PartMeshes, StretchToThePartSize)
{
    struct Case { const char* name; duxo::engine::MeshData mesh; double w, h, d; };
    const Case cases[] = {
        {"F_TUTUER", meshes::front(meshes::FrontStyle::GripRecessTop), 60, 72, 2},
        {"K_KORPUS", meshes::carcase(), 45, 78, 56},
        {"A_APL", meshes::worktop(), 120, 4, 60},
        {"S_SOCKEL", meshes::plinth(), 90, 10, 49},
    };
    for (const Case& c : cases) {
        const auto fitted = fitPartMesh(QString::fromLatin1(c.name), c.mesh, c.w, c.h, c.d);
        // Width is measured on x, height on z and depth on y, and the largest y must be 0 after
        // fitting.
        const auto e = duxo::engine::extentsOf(fitted);
        EXPECT_NEAR(e.size().x(), c.w, 1e-3) << c.name;
        EXPECT_NEAR(e.size().z(), c.h, 1e-3) << c.name;
        EXPECT_NEAR(e.size().y(), c.d, 1e-3) << c.name;
        EXPECT_NEAR(e.max.y(), 0, 1e-3) << c.name;
    }
    // a carcase keeps its 1.6 cm side panels
    const auto carcase = fitPartMesh(QStringLiteral("K_KORPUS"), meshes::carcase(), 45, 78, 56);
    // With 1.6 cm sides kept rather than scaled, a carcase fitted to 45 cm wide has its right
    // side's inner face at 45 - 1.6 = 43.4, so a vertex there shows the sides kept their
    // thickness.
    bool innerSide = false;
    for (const auto& o : carcase)
        for (const auto& v : o.vertices)
            innerSide = innerSide || std::abs(v.x() - 43.4f) < 1e-3;
    EXPECT_TRUE(innerSide);
}
