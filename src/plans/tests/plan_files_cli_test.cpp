// The plan tool duxo-plan run on a plan pair, with the sample catalogue of the working directory.

#include "plan_files_fixture.h"

#include "plans/plan_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duxo::plans {
namespace {

using test::addPosition;
using test::headerTable;
using test::positionTable;

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun duxoPlan(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(DUXO_PLAN_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000)) << tool.errorString().toStdString();
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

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
        ASSERT_FALSE(writePlanFiles(file, headerTable(), pos));
    }
};

TEST_F(SavedPlan, DumpPrintsBothTablesAsJson)
{
    const ToolRun run = duxoPlan({"dump", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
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
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].toObject()["IDENT"].toString(), "ARTIKEL_U6065L_1003");
    EXPECT_EQ(rows[0].toObject()["BREITE"].toDouble(), double(62.3f));
    EXPECT_EQ(rows[2].toObject()["ANSCHLAG"].toString(), "2");
}

TEST_F(SavedPlan, ArticlesPrintTheListInEitherLanguage)
{
    const ToolRun german = duxoPlan({"articles", file});
    ASSERT_EQ(german.exitCode, 0) << german.err.toStdString();
    EXPECT_EQ(german.out, "Nr;Artikelnummer;Beschreibung;Hinweis;Breite;Tiefe;Höhe\r\n"
                          "1;U6065R;Unterschrank;;62,3;65;92\r\n"
                          "2;U6065L;Unterschrank;;60;65;92\r\n"
                          "3;'=X99;;;45;56;85\r\n");
    EXPECT_EQ(german.err, "duxo-plan: =X99: nicht im Katalog\n");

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

} // namespace
} // namespace duxo::plans
