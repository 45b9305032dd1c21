// The plan tool duxo-plan run on a plan pair, with the sample catalogue of the working directory.

#include "plan_files_fixture.h"

#include "plans/plan_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace duxo::plans {
namespace {

using test::addPosition;
using test::headerTable;
using test::positionTable;

// exitCode stays -1 when the tool did not exit normally, so a crash never matches the expected
// codes 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun duxoPlan(const QStringList& arguments)
{
    QProcess tool;
    // DUXO_PLAN_TOOL is a compile-time path to the tool under test.
    tool.start(QStringLiteral(DUXO_PLAN_TOOL), arguments);
    // A timeout after 30 seconds is recorded as a failure, but the run is still returned with
    // whatever output it produced.
    EXPECT_TRUE(tool.waitForFinished(30000)) << tool.errorString().toStdString();
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

// Each test gets a fresh temporary folder holding a plan pair whose name has a non-ASCII letter.
// The four positions cover a rounded single-precision width, a wall element, a text ANSCHLAG and
// an article missing from the catalogue.
struct SavedPlan : ::testing::Test {
    QTemporaryDir dir;
    QString file = dir.filePath("KÜCHE.HMZ");

    void SetUp() override
    {
        catalogue::PlainTable pos = positionTable();
        // A width typed as 62.3 and kept in single precision, as the planner saves it.
        addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", double(62.3f), 65, 92, 0, 0, qlonglong(1));
        addPosition(pos, "ARTIKEL_WELEVS25_1002", "WELEVS25", 100, 25, 250, 60, 0); // a wall element: left out
        addPosition(pos, "ARTIKEL_U6065L_1003", "U6065L", 60, 65, 92, 120, 0, QStringLiteral("2"));
        addPosition(pos, "ARTIKEL_X99_1004", "=X99", 45, 56, 85, 180, 0); // not in the catalogue
        // ASSERT_FALSE expects writePlanFiles to report no error, and otherwise stops the test
        // before it runs.
        ASSERT_FALSE(writePlanFiles(file, headerTable(), pos));
    }
};

TEST_F(SavedPlan, DumpPrintsBothTablesAsJson)
{
    const ToolRun run = duxoPlan({"dump", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    // object() of a failed parse gives an empty object, so the parse error is checked right after
    // it.
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    const QJsonObject kopf = json["KOPF"].toObject();
    EXPECT_TRUE(kopf["file"].toString().endsWith("KÜCHE.HMZ"));
    EXPECT_EQ(kopf["columns"].toArray()[0].toObject()["name"].toString(), "VERSION");
    EXPECT_EQ(kopf["columns"].toArray()[2].toObject()["type"].toString(), "double");
    const QJsonObject header = kopf["rows"].toArray()[0].toObject();
    EXPECT_EQ(header["VERSION"].toString(), "17b");
    EXPECT_EQ(header["RAUMBREITE"].toDouble(), 420.0);

    const QJsonObject pos = json["POS"].toObject();
    EXPECT_TRUE(pos["file"].toString().endsWith("KÜCHE.POS"));
    const QJsonArray rows = pos["rows"].toArray();
    // dump shows all four records, including the wall element and the article missing from the
    // catalogue, which the article list treats differently.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].toObject()["IDENT"].toString(), "ARTIKEL_U6065L_1003");
    // The comparison is exact against double(62.3f), so dump passes the stored single-precision
    // value through without rounding it to 62.3.
    EXPECT_EQ(rows[0].toObject()["BREITE"].toDouble(), double(62.3f));
    EXPECT_EQ(rows[2].toObject()["ANSCHLAG"].toString(), "2");
}

TEST_F(SavedPlan, ArticlesPrintTheListInEitherLanguage)
{
    const ToolRun german = duxoPlan({"articles", file});
    ASSERT_EQ(german.exitCode, 0) << german.err.toStdString();
    // German output uses semicolons, decimal commas and CRLF line ends. The number starting with
    // '=' gets a leading apostrophe, and the wall element is left out, so only three rows are
    // numbered.
    EXPECT_EQ(german.out, "Nr;Artikelnummer;Beschreibung;Hinweis;Breite;Tiefe;Höhe\r\n"
                          "1;U6065R;Unterschrank;;62,3;65;92\r\n"
                          "2;U6065L;Unterschrank;;60;65;92\r\n"
                          "3;'=X99;;;45;56;85\r\n");
    // The article missing from the catalogue is reported on stderr, yet the exit code stays 0.
    EXPECT_EQ(german.err, "duxo-plan: =X99: nicht im Katalog\n");

    // With --lang en the separators become commas and the decimal mark a point. The catalogue path
    // is relative to the working directory.
    const ToolRun english = duxoPlan({"articles", file, "--lang", "en", "--catalogue", "HMZ.VCD"});
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    EXPECT_EQ(english.out, "No,Article number,Description,Note,Width,Depth,Height\r\n"
                           "1,U6065R,Base unit,,62.3,65,92\r\n"
                           "2,U6065L,Base unit,,60,65,92\r\n"
                           "3,'=X99,,,45,56,85\r\n");
    EXPECT_EQ(english.err, "duxo-plan: =X99: not in the catalogue\n");
}

TEST_F(SavedPlan, ProblemsGoToStandardErrorWithAnExitCode)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    const QString missing = dir.filePath("FEHLT.HMZ");
    // Unreadable plans or catalogues exit with 1, and commands, languages or arguments the tool
    // does not accept exit with 2. stdout stays empty in every case.
    const Case cases[] = {
        {{"dump", missing}, 1, "kann nicht gelesen werden"},
        {{"articles", missing, "--lang", "en"}, 1, "cannot be read"},
        {{"articles", file, "--catalogue", dir.filePath("NICHTDA.VCD")}, 1, "no readable catalogue"},
        {{"print", file}, 2, "unknown command"},
        {{"articles", file, "--lang", "fr"}, 2, "unknown language"},
        {{"dump"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = duxoPlan(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QLatin1StringView(c.says))) << run.err.toStdString();
    }
}

TEST(PlanTool, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const ToolRun run = duxoPlan({QString::fromLatin1(asked)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith("usage: duxo-plan dump")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("duxo-plan pdf <name>.HMZ <out>.pdf"));
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile in(path);
    // Gives an empty array when the file cannot be opened.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Every command would wait on a named pipe for good; each refuses it at once and names it.
TEST_F(SavedPlan, EveryCommandRefusesANamedPipe)
{
    const QString pipe = dir.filePath("PIPE.HMZ");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString positions = dir.filePath("KÜCHE.POS");
    const QString out = dir.filePath("out.glb");
    // In the first round the plan file itself is the pipe. In the second round the real plan
    // stays, and its position file is replaced by a pipe.
    for (const QString& plan : {pipe, file}) {
        if (plan == file) {
            // The position file must be removed first, because mkfifo fails on a path that already
            // exists.
            ASSERT_TRUE(QFile::remove(positions));
            ASSERT_EQ(::mkfifo(QFile::encodeName(positions).constData(), 0600), 0);
        }
        for (const QStringList& arguments : {QStringList{"dump", plan}, QStringList{"articles", plan, "--out", out},
                                             QStringList{"glb", plan, out}}) {
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            // --lang en is added so that the English message can be matched.
            const ToolRun run = duxoPlan(arguments + QStringList{"--lang", "en"});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains("not an ordinary file")) << run.err.toStdString();
            // In the second round the message must name the position file, not the plan file the
            // user gave.
            EXPECT_TRUE(run.err.contains(plan == pipe ? "PIPE.HMZ" : "KÜCHE.POS")) << run.err.toStdString();
            // No command may leave an output file behind, including those that were given an
            // output path.
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// An export written over the plan's own files or the catalogue would destroy them.
TEST_F(SavedPlan, ExportsNeverOverwriteThePlanOrTheCatalogue)
{
    const QString catalogue = dir.filePath("HMZ.VCD");
    // The working directory's catalogue is copied into the temporary folder so that its bytes can
    // be checked afterwards.
    ASSERT_TRUE(QFile::copy("HMZ.VCD", catalogue));
    const QString positions = dir.filePath("KÜCHE.POS");
    const QByteArray header = bytesOf(file);
    const QByteArray list = bytesOf(positions);
    const QByteArray catalogueBytes = bytesOf(catalogue);
    // Another spelling of the same file is the same file.
    const QString roundabout = dir.path() + "/./../" + QFileInfo(dir.path()).fileName() + "/KÜCHE.POS";
    // The symbolic link link.csv points at the position file, so writing through it would
    // overwrite that file.
    ASSERT_TRUE(QFile::link(positions, dir.filePath("link.csv")));
    const QStringList cases[] = {
        {"glb", file, positions},
        {"glb", file, file},
        {"glb", file, roundabout},
        {"glb", file, catalogue},
        {"articles", file, "--out", file},
        {"articles", file, "--out", dir.filePath("link.csv")},
        {"articles", file, "--out", positions + ".bak"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // Every case passes the copy as its catalogue, so the copy is among the files the tool
        // must protect.
        const ToolRun run = duxoPlan(arguments + QStringList{"--catalogue", catalogue});
        EXPECT_EQ(run.exitCode, 1);
        // No --lang is given, so the message is in German.
        EXPECT_TRUE(run.err.contains("wird nicht überschrieben")) << run.err.toStdString();
    }
    EXPECT_EQ(bytesOf(file), header);
    EXPECT_EQ(bytesOf(positions), list);
    EXPECT_EQ(bytesOf(catalogue), catalogueBytes);
    EXPECT_FALSE(QFile::exists(positions + ".bak"));
    // An output path beside the plan that is not one of the protected files still succeeds, so the
    // refusals above do not come from refusing every path.
    EXPECT_EQ(duxoPlan({"articles", file, "--catalogue", catalogue, "--out", dir.filePath("KÜCHE.csv")}).exitCode, 0);
}

bool changeCatalogue(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    // && skips the statement when opening fails. The result is true only when both the open and
    // the statement succeed.
    const bool done = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // The handle is closed in both outcomes.
    sqlite3_close(db);
    return done;
}

// A model or pages made from a catalogue that could not be read whole would be incomplete: the
// command fails and writes nothing.
TEST_F(SavedPlan, AnIncompleteCatalogueWritesNoModel)
{
    // The cases drop the TREE table, replace the "3DS" column in every MESH row, and replace it
    // only in the row with IDENT K_KORPUS. The first two give the message for the whole catalogue,
    // and the last gives a count of meshes.
    const std::pair<const char*, const char*> cases[] = {
        {"DROP TABLE TREE", "The catalogue cannot be read completely; nothing is written."},
        {"UPDATE MESH SET \"3DS\" = x'4d4d1000'", "The catalogue cannot be read completely; nothing is written."},
        {"UPDATE MESH SET \"3DS\" = x'4d4d1000' WHERE IDENT = 'K_KORPUS'",
         "1 meshes of the catalogue cannot be read; the output would be incomplete and is not written."},
    };
    for (const auto& [change, said] : cases) {
        SCOPED_TRACE(change);
        const QString catalogue = dir.filePath("KAPUTT.VCD");
        // An earlier case's damaged copy is removed first, because QFile::copy does not overwrite
        // an existing file.
        QFile::remove(catalogue);
        ASSERT_TRUE(QFile::copy("HMZ.VCD", catalogue));
        ASSERT_TRUE(changeCatalogue(catalogue, change));
        const QString out = dir.filePath("KUECHE.glb");
        const ToolRun run = duxoPlan({"glb", file, out, "--catalogue", catalogue, "--lang", "en"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1StringView(said))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The article list holds what opening holds and says what opening says, in the same one message.
TEST(ImpossibleValues, EveryCommandReadsThePlanTheSameWay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("KUECHE.HMZ");
    catalogue::PlainTable pos = positionTable();
    const double inf = std::numeric_limits<double>::infinity();
    // The widths infinity, 1e38, -500 and NaN, and an X of infinity, together with room measures
    // of 1e38 and -500 in the header, give values opening has to reject or replace.
    addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", inf, 65, 92, 0, 0);
    addPosition(pos, "ARTIKEL_U6065R_1002", "U6065R", 1e38, 65, 92, 60, 0);
    addPosition(pos, "ARTIKEL_U6065R_1003", "U6065R", -500, 65, 92, 120, 0);
    addPosition(pos, "ARTIKEL_U6065R_1004", "U6065R", std::nan(""), 65, 92, 180, 0);
    addPosition(pos, "ARTIKEL_U6065R_1005", "U6065R", 60, 65, 92, inf, 0); // opening leaves it out
    addPosition(pos, "ARTIKEL_U6065L_1006", "U6065L", 60, 65, 92, 240, 0);
    ASSERT_FALSE(writePlanFiles(file, headerTable({{"RAUMBREITE", 1e38}, {"RAUMHOEHE", -500.0}}), pos));

    const ToolRun list = duxoPlan({"articles", file, "--lang", "en"});
    // Despite these values the list still succeeds, and the problems are reported only on stderr.
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // An impossible width shows the catalogue's, as the opened plan does; the record opening keeps
    // without placing it stays in the list, as it stays in the window's.
    EXPECT_EQ(list.out.toStdString(), "No,Article number,Description,Note,Width,Depth,Height\r\n"
                                      "1,U6065R,Base unit,,60,65,92\r\n"
                                      "2,U6065R,Base unit,,60,65,92\r\n"
                                      "3,U6065R,Base unit,,60,65,92\r\n"
                                      "4,U6065R,Base unit,,60,65,92\r\n"
                                      "5,U6065R,Base unit,,60,65,92\r\n"
                                      "6,U6065L,Base unit,,60,65,92\r\n");
    // The room width 1e38 is replaced by 900 and the height -500 by 210, and each named position
    // line says what was done with it.
    for (const char* said : {"impossible room measures", "RAUMBREITE = 1e+38 – set to 900", "RAUMHOEHE = -500 – set to 210",
                             "ARTIKEL_U6065R_1001: BREITE = inf – catalogue size used",
                             "ARTIKEL_U6065R_1003: BREITE = -500 – catalogue size used",
                             "ARTIKEL_U6065R_1005: X = inf – not loaded"})
        EXPECT_TRUE(list.err.contains(QString::fromUtf8(said))) << said << "\n" << list.err.toStdString();

    const ToolRun model = duxoPlan({"glb", file, dir.filePath("KUECHE.glb"), "--lang", "en"});
    ASSERT_EQ(model.exitCode, 0) << model.err.toStdString();
    // The same message, line for line, from the command that opens the plan as the window does.
    const QString message = list.err.section("duxo-plan: ", 1, 1).trimmed();
    EXPECT_TRUE(model.err.contains(message)) << model.err.toStdString() << "\n----\n" << message.toStdString();
}

} // namespace
} // namespace duxo::plans
