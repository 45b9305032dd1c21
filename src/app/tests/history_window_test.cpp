// Undo and redo in the window: each drop and each drag is one step, Ctrl+Z takes it back, Ctrl+Y and
// Ctrl+Shift+Z do it again, and the "Bearbeiten" menu and the tool buttons name the step.
#include "window_fixture.h"

#include "app/history_commands.h"
#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "scene/article_ops.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

using test::WindowSession;

// The window starts in German with range "A". commands is declared after s and recovery, so it is
// built on a started window and an existing recovery directory. SetUp reports the start-up
// messages when starting failed, and starts the history before the window is shown.
class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.started) << s.ui.messages.join('\n').toStdString();
        commands.start();
        s.show();
    }

    // Lets the recording that follows every action run.
    void settle() { QTest::qWait(20); }
    // The window is activated first so the key reaches whichever widget holds the focus. The wait
    // lets the recording run.
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        s.activate();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    QAction* action(const char* name) { return qobject_cast<QAction*>(s.control(QLatin1StringView(name))); }
    int articles() const { return int(scene::articleNodes(*s.p.nodes.freeformARTIKEL).size()); }
    // Returns the browser row whose ARTNRNEU matches. When none does, it records a failure and
    // returns row 0, so the test carries on and reports the later mismatches too.
    int listed(const QString& artnrneu)
    {
        const browse::Selector& selector = browse::browser(s.p).selector;
        for (int row = 0; row < selector.rowCount(); ++row)
            if (selector.cell(row).ARTNRNEU == artnrneu)
                return row;
        ADD_FAILURE() << "not listed: " << artnrneu.toStdString();
        return 0;
    }

    WindowSession s{QStringLiteral("D"), QStringLiteral("A")};
    QTemporaryDir recovery;
    HistoryCommands commands{s.window, recovery.path()};
};

// A drop is one step and a whole drag is one more. Two undos bring back the empty plan, with an
// empty POS table and modified false. Ctrl+Y and Ctrl+Shift+Z then redo both steps.
TEST_F(HistoryWindow, DropAndDragAreOneStepEachAndTheKeysUndoAndRedoThem)
{
    EXPECT_FALSE(action("Rueckgaengig1")->isEnabled());
    EXPECT_EQ(action("Rueckgaengig1")->text(), QStringLiteral("Rückgängig"));

    s.dropCell(listed(QStringLiteral("U6065L")), s.viewerPixel(150, 250));
    settle();
    ASSERT_EQ(articles(), 1);
    EXPECT_EQ(commands.history().stack().steps(), 1);
    EXPECT_EQ(action("Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Artikel einfügen"));
    EXPECT_TRUE(action("Rueckgaengig1")->isEnabled());

    engine::Node* article = s.p.currentArticle();
    ASSERT_NE(article, nullptr);
    const QVector3D dropped = article->position();
    // The drag starts on the article's centre: its local extents' centre mapped through its local
    // matrix. The plan's y is passed negated to viewerPixel.
    const QVector3D middle = article->localMatrix().map(article->localExtents().centre());
    s.dragInViewer(s.viewerPixel(middle.x(), -middle.y()), s.viewerPixel(300, 200));
    settle();
    EXPECT_EQ(commands.history().stack().steps(), 2) << "a drag of many moves is one step";
    EXPECT_EQ(action("Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Verschieben"));
    const auto* undoButton = qobject_cast<QToolButton*>(s.control(QStringLiteral("speedbuttonRUECKGAENGIG")));
    ASSERT_NE(undoButton, nullptr);
    // The tool button's tip is the undo action's text followed by its shortcut in brackets.
    EXPECT_EQ(undoButton->toolTip(), QStringLiteral("Rückgängig: Verschieben (Strg+Z)"));

    keys(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(articles(), 1);
    EXPECT_EQ(scene::articleNodes(*s.p.nodes.freeformARTIKEL)[0]->position(), dropped);
    EXPECT_EQ(action("Wiederholen1")->text(), QStringLiteral("Wiederholen: Verschieben"));
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(articles(), 0);
    EXPECT_EQ(s.p.data->tablePOS.count(), 0);
    EXPECT_FALSE(s.p.modified) << "back at the plan as it started";
    EXPECT_FALSE(action("Rueckgaengig1")->isEnabled());

    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(articles(), 1);
    EXPECT_TRUE(s.p.modified);
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(articles(), 1);
    EXPECT_NE(scene::articleNodes(*s.p.nodes.freeformARTIKEL)[0]->position(), dropped);
    EXPECT_FALSE(action("Wiederholen1")->isEnabled());
    EXPECT_EQ(s.ui.messages, QStringList());
}

// Each field typed into is one step. A width of 90 shows as an x scale of 1.5, i.e. 90 against the
// unit's 60.
TEST_F(HistoryWindow, WhatIsTypedIntoOnePanelFieldIsOneStep)
{
    s.dropCell(listed(QStringLiteral("U6065L")), s.viewerPixel(200, 200));
    settle();
    engine::Node* article = s.p.currentArticle();
    ASSERT_NE(article, nullptr);
    const auto type = [this](const char* field, const QString& text) {
        s.typeInto(field, text);
        settle();
    };
    type("editXPOS", QStringLiteral("123"));
    type("editBREITE", QStringLiteral("90"));
    EXPECT_NEAR(article->position().x(), 123.0f, 0.01f);
    EXPECT_NEAR(article->scale().x(), 1.5f, 0.01f);
    EXPECT_EQ(commands.history().stack().steps(), 3) << "the drop, the position, the width";
    EXPECT_EQ(action("Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Objekteigenschaften"));

    action("Rueckgaengig1")->trigger();
    // The article is fetched from the tree again after the undo instead of reusing the earlier
    // pointer.
    article = scene::articleNodes(*s.p.nodes.freeformARTIKEL).at(0);
    EXPECT_NEAR(article->scale().x(), 1.0f, 0.01f);
    EXPECT_NEAR(article->position().x(), 123.0f, 0.01f);
    action("Rueckgaengig1")->trigger();
    article = scene::articleNodes(*s.p.nodes.freeformARTIKEL).at(0);
    // The second undo takes back the typed position. It is compared rounded because it is only
    // required to differ from 123.
    EXPECT_NE(qRound(article->position().x()), 123);
}

// The undo and redo keys pressed in a properties field act on the plan, as the menu does: the field
// neither takes its own text back nor applies it as a new step.
TEST_F(HistoryWindow, TheUndoKeysInAPanelFieldUndoThePlan)
{
    s.dropCell(listed(QStringLiteral("U6065L")), s.viewerPixel(200, 200));
    settle();
    const float dropped = s.p.currentArticle()->position().x();
    s.typeInto("editXPOS", QStringLiteral("123"));
    settle();
    // Two steps: the drop and the typed position.
    ASSERT_EQ(commands.history().stack().steps(), 2);
    const auto x = [this] { return scene::articleNodes(*s.p.nodes.freeformARTIKEL).at(0)->position().x(); };
    ASSERT_NEAR(x(), 123.0f, 0.01f);

    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(x(), dropped, 0.01f);
    EXPECT_TRUE(action("Wiederholen1")->isEnabled());
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(x(), 123.0f, 0.01f);
    keys(Qt::Key_Z, Qt::ControlModifier);
    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NEAR(x(), 123.0f, 0.01f);
    // Undo and redo pressed in the field move through the existing steps. Nothing is added, so
    // redo is spent after the last one.
    EXPECT_EQ(commands.history().stack().steps(), 2) << "no step was added by the keys";
    EXPECT_FALSE(action("Wiederholen1")->isEnabled());
    EXPECT_EQ(s.ui.messages, QStringList());
}

TEST_F(HistoryWindow, NewPlanStartsTheHistoryAnew)
{
    s.dropCell(listed(QStringLiteral("U6065L")), s.viewerPixel(150, 250));
    settle();
    ASSERT_TRUE(commands.history().stack().canUndo());
    // The scripted answer No is given to the question the new-plan command asks before discarding
    // the current plan.
    s.ui.answers = {planner::Answer::No};
    action("neu2")->trigger();
    settle();
    EXPECT_EQ(articles(), 0);
    EXPECT_FALSE(commands.history().stack().canUndo());
    EXPECT_FALSE(action("Rueckgaengig1")->isEnabled());
}

} // namespace
} // namespace duxo::app
