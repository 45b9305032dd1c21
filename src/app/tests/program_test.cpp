// The planner started with a plan on its command line, as a file manager starts it for a plan that is
// double-clicked: the start window is skipped, the plan opens as "Öffnen" opens it.

#include "program_fixture.h"

#include <gtest/gtest.h>

namespace duxo::app::test {
namespace {

TEST(PlannerProgram, OpensThePlanGivenAfterStartUp)
{
    PlanFolder plans;
    RunningPlanner planner(QStringLiteral(DUXO_PROGRAM),
                           {"--lang", "en", "--range", "A", "--catalogue", plans.catalogue, plans.plan});
    EXPECT_TRUE(planner.waitForWindow(QStringLiteral("DUXO Kitchen Planner 17b  >>  ") + plans.plan)) << planner.errors().toStdString();
}

TEST(PlannerProgram, APlanThatCannotBeReadLeavesTheEmptyPlanAndSaysWhy)
{
    PlanFolder plans;
    RunningPlanner planner(QStringLiteral(DUXO_PROGRAM),
                           {"--lang", "en", "--range", "A", "--catalogue", plans.catalogue, plans.brokenPlan});
    EXPECT_TRUE(planner.waitForWindow(QStringLiteral("DUXO Kitchen Planner 17b  >>  PLAN1.HMZ")));
    // The message box over it carries the program's name in the chosen language.
    EXPECT_TRUE(planner.waitForWindowNamed(QStringLiteral("DUXO Kitchen Planner 17b")));
    EXPECT_TRUE(planner.running());
}

} // namespace
} // namespace duxo::app::test
