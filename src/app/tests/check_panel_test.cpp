// The planning check beside the planning view: opened from the tool button, the menu and Ctrl+Shift+P, a click on
// a finding selects its articles and marks the spot, "Ignore" dismisses it for the plan.

#include "window_fixture.h"

#include "app/sample_kitchen.h"
#include "engine/nodes.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "ui/check_panel.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app::test {
namespace {

const engine::Node* marks(planner::Planner& p)
{
    for (const auto& child : p.nodes.shadowvolumeHAUPT->children()) {
        if (child->name() == u"dummyPRUEFUNG")
            return child.get();
    }
    return nullptr;
}

TEST(CheckPanelWindow, ListsSelectsMarksAndDismisses)
{
    WindowSession s(QStringLiteral("E"), QStringLiteral("A"));
    ASSERT_TRUE(s.started);
    s.show();
    ASSERT_GT(placeSampleKitchen(s.p), 0);
    // A base unit pushed into the sample kitchen's drawer unit.
    ASSERT_NE(scene::LADEARTIKEL(s.p, QStringLiteral("U6065L"), 100, 0, 0, 0, true), nullptr);
    ASSERT_TRUE(plans::generatePOS(s.p));
    ASSERT_TRUE(plans::updatePOS(s.p));
    scene::DEMARKIEREN(s.p);

    auto* panel = s.window.findChild<ui::CheckPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(s.window.handlers().run(QStringLiteral("speedbuttonPRUEFUNGClick")));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Planning check"));
    const int found = panel->list()->count();
    ASSERT_GE(found, 1);
    ASSERT_EQ(std::size_t(found), panel->shown().size());
    EXPECT_EQ(panel->shown().front().rule, QStringLiteral("overlap"));

    // A click on the finding selects its two articles and marks the spot.
    QListWidget* list = panel->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    const checks::Finding& finding = panel->shown().front();
    ASSERT_NE(s.p.currentArticle(), nullptr);
    EXPECT_EQ(s.p.currentArticle()->name(), panel->plan().items[finding.items.front()].ident);
    ASSERT_NE(marks(s.p), nullptr);
    EXPECT_EQ(marks(s.p)->childCount(), 1);

    // Dismissed for the plan: gone from the list, kept as a change of the plan.
    s.p.modified = false;
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("buttonPRUEFUNGIGNORIEREN")), Qt::LeftButton);
    EXPECT_EQ(list->count(), found - 1);
    EXPECT_EQ(s.p.dismissedFindings.size(), 1);
    EXPECT_TRUE(s.p.modified);
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("buttonPRUEFUNGZEIGEN")), Qt::LeftButton);
    EXPECT_EQ(list->count(), found);
    EXPECT_TRUE(s.p.dismissedFindings.isEmpty());

    // Moving the unit out of the run into the room clears the list after the step: the sample kitchen
    // itself has no finding.
    engine::Node* pushed = scene::articleNodes(*s.p.nodes.freeformARTIKEL).back();
    pushed->setPosition({400.0f, -200.0f, 0.0f});
    emit s.window.acted(QStringLiteral("button25vorClick"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(marks(s.p)->childCount(), 0) << "the marks belong to the click";

    // The menu item's key hides it again.
    s.activate();
    QTest::keyClick(&s.window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace duxo::app::test
