// Planning a small kitchen with the keyboard alone: Tab reaches the trees, the search field, the
// selector, the plan and the properties panel; Return on a thumbnail places its article in the middle of
// the plan as a drop would, the arrows move it on, and the English menus open with their access letters.
#include "window_fixture.h"

#include "app/history_commands.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "scene/article_ops.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

using test::WindowSession;

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.started) << s.ui.messages.join('\n').toStdString();
        commands.start();
        s.show();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        s.activate();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &s.window;
        QTest::keyClick(target, key, modifiers);
        QTest::qWait(20);
    }
    // Presses Tab until `control` has the focus; false when a whole round of the window did not reach it.
    bool tabTo(const QString& control)
    {
        for (int i = 0; i < 60; ++i) {
            if (s.window.focusedControl() == control)
                return true;
            press(Qt::Key_Tab);
        }
        return false;
    }
    std::vector<engine::Node*> articles() const { return scene::articleNodes(*s.p.nodes.freeformARTIKEL); }

    WindowSession s{QStringLiteral("E"), QStringLiteral("A")};
    QTemporaryDir recovery;
    HistoryCommands commands{s.window, recovery.path()};
};

TEST_F(Keyboard, ASmallKitchenIsPlannedWithKeysAlone)
{
    for (const char* control : {"tvPLANEN", "editMATCHCODE", "selector", "viewer3D"})
        EXPECT_TRUE(tabTo(QLatin1StringView(control))) << control;

    // Found by its number, placed with Return in the middle of the plan.
    ASSERT_TRUE(tabTo(QStringLiteral("editMATCHCODE")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("U6065L"));
    QTest::qWait(20);
    ASSERT_TRUE(tabTo(QStringLiteral("selector")));
    const auto current = [this] { return s.p.data->queryALIST.field(QStringLiteral("ARTNR")).toString(); };
    for (int i = 0; i < 20 && current() != u"U6065L"; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(current(), QStringLiteral("U6065L"));
    press(Qt::Key_Return);
    ASSERT_EQ(articles().size(), 1u);
    engine::Node* base = articles()[0];
    EXPECT_EQ(s.p.currentArticle(), base);
    EXPECT_EQ(s.window.focusedControl(), QStringLiteral("viewer3D"));
    const QVector3D middle = base->localMatrix().map(base->localExtents().centre());
    EXPECT_NEAR(middle.x(), s.p.nodes.camAUF->position().x(), 1.0f);
    EXPECT_NEAR(-middle.y(), s.p.nodes.camAUF->position().z(), 1.0f);
    EXPECT_EQ(s.p.data->tablePOS.count(), 1);
    EXPECT_EQ(commands.history().stack().undoName().en, QStringLiteral("Place article"));

    // The arrows move it by the step of the planning panel (15 cm).
    const QVector3D placed = base->position();
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    EXPECT_NEAR(base->position().x(), placed.x() + 15.0f, 0.01f);
    EXPECT_NEAR(base->position().y(), placed.y() + 15.0f, 0.01f);

    // The context-menu key places the next one; the properties panel (F4) takes a typed width.
    ASSERT_TRUE(tabTo(QStringLiteral("selector")));
    press(Qt::Key_Menu);
    ASSERT_EQ(articles().size(), 2u);
    press(Qt::Key_F4);
    ASSERT_TRUE(tabTo(QStringLiteral("editBREITE")));
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
    QTest::qWait(20);
    EXPECT_NEAR(s.p.currentArticle()->scale().x(), 1.5f, 0.01f);
    EXPECT_EQ(s.ui.messages, QStringList());
}

// Every menu of the English window opens with its access letter, as the German ones do.
TEST_F(Keyboard, EnglishMenusHaveAccessLetters)
{
    for (QAction* menu : s.window.menuBar()->actions()) {
        if (menu->isVisible())
            EXPECT_TRUE(menu->text().contains(u'&')) << menu->text().toStdString();
    }
}

} // namespace
} // namespace duxo::app
