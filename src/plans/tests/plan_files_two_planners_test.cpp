// Two planners on one plan file: the second planner is this test program run again as a child process
// that opens the plan, adds an article and saves it. The first planner's next save over the pair asks.

#include "plan_files_session.h"

#include "plans/pair_stamp.h"

#include <QCoreApplication>
#include <QProcess>

namespace duxo::plans {
namespace {

using planner::Answer;
using test::PlanSession;

const char* const kChildVariable = "DUXO_SECOND_PLANNER";

TEST(SecondPlanner, OpensAddsAnArticleAndSaves)
{
    const QString file = qEnvironmentVariable(kChildVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "the second planner of the two-planner tests";
    PlanSession s;
    s.open(file);
    ASSERT_FALSE(s.articles().empty());
    s.place("U6065L", 200, 100 + 70 * float(s.articles().size()));
    ASSERT_TRUE(s.save(file));
    EXPECT_TRUE(s.ui.questions.isEmpty());
}

void secondPlannerSaves(const QString& file)
{
    static int argc = 1;
    static char name[] = "plans_files_two_planners_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1StringView(kChildVariable), file);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondPlanner.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);
}

int articlesIn(const QString& file)
{
    const auto read = readPlanFiles(file);
    return std::holds_alternative<PlanTables>(read) ? int(std::get<PlanTables>(read).pos.rows.size()) : -1;
}

TEST(TwoPlanners, ASaveOverAPairChangedSinceAsksFirst)
{
    PlanSession s("E");
    s.place("U6065R", 0, 0);
    const QString file = s.path("KUECHE.HMZ");
    ASSERT_TRUE(s.save(file));
    // Saving again over one's own pair asks nothing.
    ASSERT_TRUE(s.save(file));
    EXPECT_TRUE(s.ui.questions.isEmpty());

    secondPlannerSaves(file);
    ASSERT_EQ(articlesIn(file), 2);
    s.place("U6065R", 60, 0);

    // Cancel: nothing is written, the plan stays changed.
    s.ui.answers = {Answer::Cancel};
    EXPECT_FALSE(s.save(file));
    ASSERT_EQ(s.ui.questions.size(), 1);
    EXPECT_TRUE(s.ui.questions[0].contains("has changed since this planner opened or saved it"))
        << s.ui.questions[0].toStdString();
    EXPECT_TRUE(s.ui.questions[0].contains("Yes: overwrite it\rNo: save under another name\rCancel: do not save"));
    EXPECT_EQ(articlesIn(file), 2);
    EXPECT_TRUE(s.p.modified);

    // No: the dialog comes again and the plan goes under another name; the other planner's pair stays.
    const QString other = s.path("KUECHE2.HMZ");
    s.ui.answers = {Answer::No};
    s.ui.fileNames = {file, other};
    EXPECT_TRUE(SpeichernClick(s.p));
    EXPECT_TRUE(s.ui.fileNames.empty());
    EXPECT_EQ(articlesIn(file), 2);
    EXPECT_EQ(articlesIn(other), 2);
    EXPECT_FALSE(s.p.modified);

    // Open the changed pair again, the other planner saves once more, and Yes overwrites.
    s.open(file);
    ASSERT_EQ(s.articles().size(), 2u);
    secondPlannerSaves(file);
    ASSERT_EQ(articlesIn(file), 3);
    s.ui.questions.clear();
    s.ui.answers = {Answer::Yes};
    EXPECT_TRUE(s.save(file));
    EXPECT_EQ(s.ui.questions.size(), 1);
    EXPECT_EQ(articlesIn(file), 2);
}

} // namespace
} // namespace duxo::plans
