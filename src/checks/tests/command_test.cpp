// `duxo-plan check` on saved plans: the same findings as the planner's list, its exit codes, and the
// dismissals kept beside the plan files.

#include "checks/checker.h"

#include "catalogue/datasets.h"
#include "exports/tests/sample_plan.h"
#include "planner/state.h"
#include "plans/dismissals.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace duxo::checks {
namespace {

using exports::test::duxoPlan;
using exports::test::SamplePlan;

// Writes the planner's state as the plan file the command reads: it builds the header table first,
// then dumps the header and position tables to s.file. Success is expected as a false return from
// writePlanFiles.
void save(SamplePlan& s)
{
    planner::Planner& p = s.planner.p;
    ASSERT_TRUE(plans::GENERIEREKOPF(p));
    ASSERT_FALSE(plans::writePlanFiles(s.file, p.data->tableKOPF.dump(), p.data->tablePOS.dump()));
}

// The untouched sample plan must give exit code 0 and print nothing. After a unit is added so that
// it overlaps, the command must exit with 1 and print exactly what the in-process Checker finds.
TEST(CheckCommand, ReportsWhatThePlannerListsWithItsExitCodes)
{
    SamplePlan s;
    const QString catalogue = s.folder.filePath(QStringLiteral("HMZ.VCD"));
    exports::test::ToolRun run = duxoPlan({"check", s.file, "--catalogue", catalogue});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();

    // A base unit pushed into the drawer unit of the sample kitchen.
    planner::Planner& p = s.planner.p;
    // The positions are regenerated and updated before saving, so the numbers the command prints
    // follow the new position list.
    ASSERT_NE(scene::LADEARTIKEL(p, QStringLiteral("U6065L"), 100, 0, 0, 0, true), nullptr);
    ASSERT_TRUE(plans::generatePOS(p));
    ASSERT_TRUE(plans::updatePOS(p));
    save(s);
    Checker checker(p);
    const Plan plan = checker.plan();
    const std::vector<Finding> inWindow = checker.findings(plan);
    ASSERT_FALSE(inWindow.empty());

    // With --lang en, the output equals findingsAsLines for the same plan. Each line has three
    // tab-separated fields: rule, comma-separated positions and text.
    run = duxoPlan({"check", s.file, "--lang", "en", "--catalogue", catalogue});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out), findingsAsLines(inWindow, plan, false));
    const QStringList first = QString::fromUtf8(run.out).split(u'\n').first().split(u'\t');
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QStringLiteral("overlap"));
    EXPECT_TRUE(first[1].split(u',').contains(QStringLiteral("14"))) << first[1].toStdString();

    // Without --lang, the JSON text field carries the German text.
    run = duxoPlan({"check", s.file, "--json", "--catalogue", catalogue});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray json = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(json.size(), qsizetype(inWindow.size()));
    const QJsonObject object = json.first().toObject();
    EXPECT_EQ(object.value(QStringLiteral("rule")).toString(), QStringLiteral("overlap"));
    EXPECT_TRUE(object.value(QStringLiteral("positions")).isArray());
    EXPECT_EQ(object.value(QStringLiteral("text")).toString(), inWindow.front().text.de);

    // Dismissed for the plan, the findings are no longer reported.
    QSet<QString> dismissed;
    // Keys come from findingKey against the plan. Once they are written beside the plan, a new run
    // exits with 0, and they read back unchanged. Writing an empty set removes the side file.
    for (const Finding& f : inWindow)
        dismissed.insert(findingKey(f, plan));
    ASSERT_FALSE(plans::writeDismissals(s.file, dismissed));
    EXPECT_TRUE(QFile::exists(plans::dismissalFileName(s.file)));
    run = duxoPlan({"check", s.file, "--catalogue", catalogue});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(plans::readDismissals(s.file), dismissed);
    ASSERT_FALSE(plans::writeDismissals(s.file, {}));
    EXPECT_FALSE(QFile::exists(plans::dismissalFileName(s.file)));
}

// Content that is not a plan and a file that does not exist both end with exit code 2 and a
// message on stderr.
TEST(CheckCommand, APlanThatCannotBeReadEndsWithTwo)
{
    SamplePlan s;
    const QString broken = s.folder.filePath(QStringLiteral("KAPUTT.HMZ"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a plan");
    file.close();
    for (const QString& plan : {broken, s.folder.filePath(QStringLiteral("FEHLT.HMZ"))}) {
        const exports::test::ToolRun run = duxoPlan({"check", plan});
        EXPECT_EQ(run.exitCode, 2) << plan.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// A side file that is not ours dismisses nothing.
TEST(Dismissals, AForeignSideFileIsIgnored)
{
    SamplePlan s;
    QFile side(plans::dismissalFileName(s.file));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    // A line shaped like rule, tab, node name, not written by writeDismissals, still reads back as
    // an empty set.
    side.write("overlap\tARTIKEL_U6065L_1001\n");
    side.close();
    EXPECT_TRUE(plans::readDismissals(s.file).isEmpty());
}

} // namespace
} // namespace duxo::checks
