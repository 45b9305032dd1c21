#include "history/undo_stack.h"

#include <gtest/gtest.h>

namespace duxo::history::test {
namespace {

// A plan of one article whose X is `x`, and a header that stored 3D view 1 at `camY`.
Snapshot plan(double x, double camY = 0.0)
{
    Snapshot s;
    s.pos.columns = {{QStringLiteral("IDENT"), QStringLiteral("TEXT")}, {QStringLiteral("X"), QStringLiteral("REAL")}};
    s.pos.rows = {{QStringLiteral("ARTIKEL_A_1000"), x}, {QStringLiteral("ARTIKEL_B_1001"), 5.0}};
    s.kopf.columns = {{QStringLiteral("FRONT"), QStringLiteral("TEXT")}, {QStringLiteral("cam1Y"), QStringLiteral("REAL")}};
    s.kopf.rows = {{QStringLiteral("FME01"), camY}};
    return s;
}

const planner::TextPair kMove{QStringLiteral("Verschieben"), QStringLiteral("Move")};

TEST(UndoStackTest, OnlyChangedPlansBecomeSteps)
{
    UndoStack stack;
    stack.reset(plan(0), true);
    EXPECT_FALSE(stack.push(plan(0), kMove));
    // Looking around moves the stored views; that is no step.
    EXPECT_FALSE(stack.push(plan(0, 120), kMove));
    EXPECT_TRUE(stack.push(plan(1), kMove));
    EXPECT_EQ(stack.steps(), 1);
    EXPECT_EQ(stack.undoName().de, kMove.de);
}

TEST(UndoStackTest, SavedStateIsFoundAgainAndLostWhenItsBranchIsDropped)
{
    UndoStack stack;
    stack.reset(plan(0), true);
    stack.push(plan(1), kMove);
    stack.push(plan(2), kMove);
    EXPECT_FALSE(stack.atSaved());
    ASSERT_NE(stack.undo(), nullptr);
    stack.markSaved();
    ASSERT_NE(stack.undo(), nullptr);
    EXPECT_FALSE(stack.atSaved());
    ASSERT_NE(stack.redo(), nullptr);
    EXPECT_TRUE(stack.atSaved());
    ASSERT_NE(stack.undo(), nullptr);
    // A new action from here drops the saved state that could have been redone.
    stack.push(plan(7), kMove);
    ASSERT_NE(stack.undo(), nullptr);
    EXPECT_FALSE(stack.atSaved());
    EXPECT_FALSE(stack.canRedo() && stack.redoName().de.isEmpty());
}

TEST(UndoStackTest, AContinuedActionAmendsItsStepAndGoesWhenItUndoesItself)
{
    const planner::TextPair typed{QStringLiteral("Objekteigenschaften"), QStringLiteral("Object properties")};
    UndoStack stack;
    stack.reset(plan(0), true);
    // The saved start is never amended: the first digit is a step of its own.
    EXPECT_TRUE(stack.amend(plan(1), typed));
    EXPECT_TRUE(stack.amend(plan(12), typed));
    EXPECT_TRUE(stack.amend(plan(120), typed));
    EXPECT_EQ(stack.steps(), 1);
    EXPECT_EQ(stack.current().pos.rows[0][1].toDouble(), 120.0);
    EXPECT_EQ(stack.undo()->pos.rows[0][1].toDouble(), 0.0);
    EXPECT_TRUE(stack.atSaved());
    // With a step to redo, amending would lose it: a new step drops it instead.
    EXPECT_TRUE(stack.amend(plan(5), typed));
    EXPECT_FALSE(stack.canRedo());
    // Typed back to what it was: the step goes.
    EXPECT_TRUE(stack.amend(plan(0), typed));
    EXPECT_EQ(stack.steps(), 0);
    EXPECT_TRUE(stack.atSaved());
}

TEST(UndoStackTest, KeepsTheNewestStepsUpToItsLimit)
{
    UndoStack stack(100);
    stack.reset(plan(0), true);
    for (int i = 1; i <= 150; ++i)
        stack.push(plan(i), kMove);
    EXPECT_EQ(stack.steps(), 100);
    int undone = 0;
    while (stack.undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(stack.current().pos.rows[0][1].toDouble(), 50.0);
    // The saved start fell off the end.
    EXPECT_FALSE(stack.atSaved());
}

TEST(UndoStackTest, UnchangedRecordsAreSharedWithTheStepBefore)
{
    UndoStack stack;
    stack.reset(plan(0), true);
    stack.push(plan(1), kMove);
    const QVariantList& before = stack.undo()->pos.rows[1];
    const QVariantList& after = stack.redo()->pos.rows[1];
    EXPECT_TRUE(before.isSharedWith(after));
}

} // namespace
} // namespace duxo::history::test
