/*
 * Tests the planner's keyboard handling through FormKeyDown and FormKeyUp. One test checks the
 * `shifted` flag that arms copying. A parameterised suite checks the keys that turn, delete, hide
 * or ignore the current article, depending on which control has focus and whether the
 * speedbuttonPLANEN button is down. Further tests cover toggling the optionHIDEOBERSCHRAENKE wall
 * units and showing hidden articles again, deleting group members, and F12 toggling sphereSONNE.
 * Each test starts its own Session, so state never carries from one test to the next.
 */
#include "interaction_fixture.h"

#include "interaction/keys.h"

#include "engine/nodes.h"
#include "scene/article_ops.h"

namespace duxo::interaction::test {
namespace {

using engine::Node;

TEST(KeysTest, ShiftAloneArmsCopyingUntilAnyKeyComesUp)
{
    Session s;
    // Shift with no modifiers arms copying even while the focus is in an edit box, not the viewer.
    FormKeyDown(s.p, Qt::Key_Shift, Qt::NoModifier, QStringLiteral("editMOVE"));
    EXPECT_TRUE(s.p.shifted);
    // The key-up handler takes no key, so any key coming up clears the flag.
    FormKeyUp(s.p);
    EXPECT_FALSE(s.p.shifted);
    // Any key pressed while the Shift modifier is held also arms copying.
    FormKeyDown(s.p, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("viewer3D"));
    EXPECT_TRUE(s.p.shifted);
    FormKeyUp(s.p);
    // Shift with Ctrl held as well does not arm copying.
    FormKeyDown(s.p, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier, QStringLiteral("viewer3D"));
    EXPECT_FALSE(s.p.shifted);
}

// Keys acting on the current article, with the focus they need and the view they need.
struct KeyCase {
    // Key code passed to FormKeyDown.
    int key;
    Qt::KeyboardModifiers modifiers;
    // Name of the control that has the focus, as FormKeyDown receives it.
    const char* focus;
    // Whether speedbuttonPLANEN is down when the key is pressed.
    bool planning;
    // Roll in degrees expected after the key; 0 means the key did not turn the article.
    float expectedRoll;
    bool deleted;
    bool hidden;
};

class ArticleKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ArticleKeyTest, ActsOnlyWithTheViewerFocused)
{
    const KeyCase c = GetParam();
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 200, 200);
    const QString name = article.name();
    // Made current directly rather than by a press, so no marking or panel update takes part.
    s.p.aktARTIKEL = &article;
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), c.planning);
    FormKeyDown(s.p, c.key, c.modifiers, QString::fromLatin1(c.focus));
    Node* found = s.p.scene.findNode(name);
    ASSERT_EQ(found == nullptr, c.deleted);
    if (found) {
        EXPECT_FLOAT_EQ(found->rollAngle(), c.expectedRoll);
        EXPECT_EQ(found->isVisible(), !c.hidden);
    }
    // Turning and deleting change the saved plan; hiding does not.
    EXPECT_EQ(s.p.modified, c.deleted || c.expectedRoll != 0.0f);
}

// R turns the article by +90 and T by -90. O turns it by -90 only while speedbuttonPLANEN is down.
// Delete acts only with the viewer focused, and R with the focus in editMOVE does nothing. W
// leaves the article as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArticleKeyTest,
    ::testing::Values(KeyCase{Qt::Key_R, {}, "viewer3D", true, 90, false, false},
                      KeyCase{Qt::Key_R, {}, "editMOVE", true, 0, false, false},
                      KeyCase{Qt::Key_T, {}, "viewer3D", true, -90, false, false},
                      KeyCase{Qt::Key_O, {}, "viewer3D", true, -90, false, false},
                      KeyCase{Qt::Key_O, {}, "viewer3D", false, 0, false, false},
                      KeyCase{Qt::Key_Delete, {}, "viewer3D", true, 0, true, false},
                      KeyCase{Qt::Key_Delete, {}, "selector", true, 0, false, false},
                      KeyCase{Qt::Key_H, {}, "viewer3D", true, 0, false, true},
                      KeyCase{Qt::Key_W, {}, "viewer3D", true, 0, false, false}));

TEST(KeysTest, OTogglesTheWallUnitsAndUShowsHiddenArticles)
{
    Session s;
    // A wall unit standing 147 cm above the floor. No article is made current in this test.
    Node& wallUnit = s.place(QStringLiteral("H6073L"), 100, 0, 147);
    // Here O checks optionHIDEOBERSCHRAENKE and hides the wall unit.
    FormKeyDown(s.p, Qt::Key_O, {}, QStringLiteral("viewer3D"));
    EXPECT_TRUE(s.p.controls.isChecked(QStringLiteral("optionHIDEOBERSCHRAENKE")));
    EXPECT_FALSE(wallUnit.isVisible());
    // U shows the hidden article again. The option stays as O left it.
    FormKeyDown(s.p, Qt::Key_U, {}, QStringLiteral("viewer3D"));
    EXPECT_TRUE(wallUnit.isVisible());
}

TEST(KeysTest, DeleteRemovesAGroupOnlyInThePlan)
{
    Session s;
    Node& member = s.place(QStringLiteral("U6065L"), 100, 100);
    const QString name = member.name();
    // The article is moved under freeformGROUP, so Delete meets a group member.
    member.moveTo(*s.p.nodes.freeformGROUP);
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
    // With speedbuttonPLANEN up, Delete leaves the member in the scene.
    FormKeyDown(s.p, Qt::Key_Delete, {}, QStringLiteral("viewer3D"));
    EXPECT_NE(s.p.scene.findNode(name), nullptr);
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
    // With speedbuttonPLANEN down, the same key removes the member.
    FormKeyDown(s.p, Qt::Key_Delete, {}, QStringLiteral("viewer3D"));
    EXPECT_EQ(s.p.scene.findNode(name), nullptr);
}

TEST(KeysTest, F12ShowsTheSunOnlyInThePlan)
{
    Session s;
    const bool before = s.p.nodes.sphereSONNE->isVisible();
    // F12 acts with the focus on the selector as well, not only in the viewer.
    FormKeyDown(s.p, Qt::Key_F12, {}, QStringLiteral("selector"));
    EXPECT_NE(s.p.nodes.sphereSONNE->isVisible(), before);
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
    FormKeyDown(s.p, Qt::Key_F12, {}, QStringLiteral("selector"));
    // With speedbuttonPLANEN up, the second F12 is ignored, so the sun stays in the state the
    // first F12 gave it.
    EXPECT_NE(s.p.nodes.sphereSONNE->isVisible(), before);
}

} // namespace
} // namespace duxo::interaction::test
