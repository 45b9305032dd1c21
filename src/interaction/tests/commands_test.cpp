/*
 * Tests of the planning panel's commands on placed articles: step moves with and without Shift,
 * the step box's number reading, and turns about a footprint's middle or a group's centre. They
 * also cover deletion, placeholders for articles the catalogue no longer has, camera-relative side
 * steps and height steps. Each test builds a fresh Session and places articles by plan position.
 * It then checks the node, its position record and, mostly, whether the plan counts as modified.
 */
#include "interaction_fixture.h"

#include "interaction/commands.h"

#include "engine/nodes.h"
#include "plans/plan_files.h"
#include "scene/article_ops.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace duxo::interaction::test {
namespace {

using engine::Node;

// The allowed gap between a record's stored number and the expected position or angle.
constexpr float kTolerance = 0.01f;

struct StepCase {
    void (*click)(planner::Planner&);
    // The plan position after one click, starting from (100, 60).
    QVector2D expected;
};

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, StepMovesAlongTheRoomAxesWhateverTheRoll)
{
    const StepCase c = GetParam();
    // Rolls 0 and 90 share one expected position, so the step follows the room's axes, not the
    // article's own.
    for (const float roll : {0.0f, 90.0f}) {
        Session s;
        Node& article = s.place(QStringLiteral("U6065L"), 100, 60, 0, roll);
        s.p.aktARTIKEL = &article;
        c.click(s.p);
        EXPECT_EQ(Session::plan(article), c.expected) << roll;
        EXPECT_NEAR(s.recordValue(article, QStringLiteral("X")), c.expected.x(), kTolerance);
        EXPECT_NEAR(s.recordValue(article, QStringLiteral("Y")), c.expected.y(), kTolerance);
        EXPECT_TRUE(s.p.modified);
        EXPECT_EQ(s.ui.focused, QStringLiteral("viewer3D"));
        EXPECT_EQ(article.material().own.front.emission, scene::kMarkAquamarine);
    }
}

// One click moves by 15: back to plan Y 45, vor to 75, left to X 85 and right to X 115.
INSTANTIATE_TEST_SUITE_P(Buttons, StepTest,
                         ::testing::Values(StepCase{button25backClick, {100, 45}}, StepCase{button25vorClick, {100, 75}},
                                           StepCase{button25LINKSClick, {85, 60}},
                                           StepCase{button25RECHTSClick, {115, 60}}));

TEST(StepTest, WithShiftEachClickLaysACopy15cmFurther)
{
    Session s;
    Node& first = s.place(QStringLiteral("U6065L"), 100, 60);
    s.p.aktARTIKEL = &first;
    s.p.shifted = true;
    for (int i = 0; i < 3; ++i)
        button25RECHTSClick(s.p);
    // Three clicks with Shift leave four articles, in articleNodes order, at X 100, 115, 130 and
    // 145.
    const std::vector<Node*> articles = scene::articleNodes(*s.p.nodes.freeformARTIKEL);
    ASSERT_EQ(articles.size(), 4u);
    for (size_t i = 0; i < articles.size(); ++i) {
        EXPECT_EQ(Session::plan(*articles[i]), QVector2D(100.0f + 15.0f * float(i), 60.0f));
        EXPECT_NEAR(s.recordValue(*articles[i], QStringLiteral("X")), 100.0f + 15.0f * float(i), kTolerance);
    }
    EXPECT_TRUE(s.p.shifted);
}

TEST(StepTest, GroupMembersMoveWithTheirRecords)
{
    Session s;
    Node& a = s.place(QStringLiteral("U6065L"), 100, 60);
    Node& b = s.place(QStringLiteral("U6065L"), 200, 60);
    a.moveTo(*s.p.nodes.freeformGROUP);
    b.moveTo(*s.p.nodes.freeformGROUP);
    // No current article is set. Both group members move 15 in plan Y, and b's record follows.
    button25vorClick(s.p);
    EXPECT_EQ(Session::plan(a), QVector2D(100, 75));
    EXPECT_EQ(Session::plan(b), QVector2D(200, 75));
    EXPECT_NEAR(s.recordValue(b, QStringLiteral("Y")), 75.0, kTolerance);
}

// The step boxes are read in the chosen language whatever the system's number format: either decimal
// mark, never a thousands separator; the message is the chosen language's.
struct NumberCase {
    // The system's number format, set as the default QLocale while the click runs.
    QLocale::Language locale;
    // The SPRACHE code, D or E, which selects the language the text is read in and the language of
    // the message.
    const char* language;
    const char* text;
    // The step the text gives, or none when the click must show `message` instead.
    std::optional<float> value;
    const char* message;
};

class StepBoxTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StepBoxTest, EitherSeparatorGivesANumberOrTheConversionMessage)
{
    const NumberCase c = GetParam();
    // The default locale is set before the Session is built. It is reset to C right after the
    // click, before any expectation, so later tests see the C format.
    QLocale::setDefault(QLocale(c.locale));
    Session s;
    s.p.SPRACHE = QString::fromLatin1(c.language);
    s.p.controls.setText(QStringLiteral("editMOVE"), QString::fromUtf8(c.text));
    Node& article = s.place(QStringLiteral("U6065L"), 100, 60);
    s.p.aktARTIKEL = &article;
    s.p.shifted = true;
    button25RECHTSClick(s.p);
    QLocale::setDefault(QLocale::c());
    if (c.value) {
        EXPECT_TRUE(s.ui.messages.isEmpty());
        EXPECT_NEAR(Session::plan(*s.p.currentArticle()).x(), 100.0f + *c.value, kTolerance);
    } else {
        EXPECT_EQ(s.ui.messages, QStringList{QString::fromUtf8(c.message)});
        // The copy made before the read stays, unmoved, and the plan counts as changed.
        EXPECT_EQ(scene::articleNodes(*s.p.nodes.freeformARTIKEL).size(), 2u);
        EXPECT_EQ(Session::plan(*s.p.currentArticle()).x(), 100.0f);
        EXPECT_TRUE(s.p.modified);
    }
}

// German with a point, English with a comma, and the C locale with 22,5 all read as numbers.
// 1.000, 1,000 and empty text are refused rather than read as a thousand or 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, StepBoxTest,
    ::testing::Values(NumberCase{QLocale::German, "D", "2,5", 2.5f, ""},
                      NumberCase{QLocale::German, "D", "2.5", 2.5f, ""},
                      NumberCase{QLocale::English, "D", "2,5", 2.5f, ""},
                      NumberCase{QLocale::C, "D", "22,5", 22.5f, ""},
                      NumberCase{QLocale::English, "E", "2.5", 2.5f, ""},
                      NumberCase{QLocale::German, "E", "2.5", 2.5f, ""},
                      NumberCase{QLocale::English, "E", "2,5", 2.5f, ""},
                      NumberCase{QLocale::German, "D", "1.000", std::nullopt, "'1.000' ist kein gültiger Gleitkommawert"},
                      NumberCase{QLocale::English, "E", "1,000", std::nullopt,
                                 "'1,000' is not a valid floating point value"},
                      NumberCase{QLocale::English, "E", "", std::nullopt, "'' is not a valid floating point value"}));

struct TurnCase {
    void (*click)(planner::Planner&);
    // The text put into editROTATE, the angle of one turn.
    const char* angle;
    float roll;
    float expectedRoll;
};

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, TurnsAboutTheMiddleOfItsFootprint)
{
    const TurnCase c = GetParam();
    Session s;
    s.p.controls.setText(QStringLiteral("editROTATE"), QString::fromLatin1(c.angle));
    Node& article = s.place(QStringLiteral("U6065L"), 100, 60, 0, c.roll);
    s.p.aktARTIKEL = &article;
    // The footprint's middle before the turn, which the turn must leave in place.
    const QVector2D middle = s.middle(article);
    c.click(s.p);
    EXPECT_FLOAT_EQ(article.rollAngle(), c.expectedRoll);
    EXPECT_NEAR(s.middle(article).x(), middle.x(), kTolerance);
    EXPECT_NEAR(s.middle(article).y(), middle.y(), kTolerance);
    EXPECT_NEAR(s.recordValue(article, QStringLiteral("WINKEL")), c.expectedRoll, kTolerance);
    EXPECT_TRUE(s.p.modified) << "a turn is saved with the plan";
}

TEST(TurnTest, ATurnByNothingLeavesThePlanUnchanged)
{
    Session s;
    s.p.controls.setText(QStringLiteral("editROTATE"), QStringLiteral("0"));
    s.p.aktARTIKEL = &s.place(QStringLiteral("U6065L"), 100, 60);
    buttonDREHLINKSClick(s.p);
    EXPECT_FALSE(s.p.modified);
}

// Left adds the angle and right subtracts it, without wrapping: 90 + 90 = 180 and -90 - 90 = -180.
INSTANTIATE_TEST_SUITE_P(Buttons, TurnTest,
                         ::testing::Values(TurnCase{buttonDREHLINKSClick, "90", 0, 90},
                                           TurnCase{buttonDREHRECHTSClick, "90", 0, -90},
                                           TurnCase{buttonDREHLINKSClick, "90", 90, 180},
                                           TurnCase{buttonDREHRECHTSClick, "90", -90, -180},
                                           TurnCase{buttonDREHLINKSClick, "45", 0, 45}));

TEST(TurnTest, AGroupTurnsAboutTheBandsCentre)
{
    Session s;
    Node& a = s.place(QStringLiteral("U6065L"), 100, 100);
    Node& b = s.place(QStringLiteral("U6065L"), 200, 150, 10);
    a.moveTo(*s.p.nodes.freeformGROUP);
    b.moveTo(*s.p.nodes.freeformGROUP);
    s.p.groupcenterX = 150;
    s.p.groupcenterY = 120;
    buttonDREHLINKSClick(s.p);
    // Counter-clockwise seen from above: plan (x, y) about (150, 120) goes to (150 + (y - 120), 120 - (x - 150)).
    EXPECT_NEAR(Session::plan(a).x(), 130.0f, kTolerance);
    EXPECT_NEAR(Session::plan(a).y(), 170.0f, kTolerance);
    EXPECT_NEAR(Session::plan(b).x(), 180.0f, kTolerance);
    EXPECT_NEAR(Session::plan(b).y(), 70.0f, kTolerance);
    EXPECT_FLOAT_EQ(a.rollAngle(), 90.0f);
    EXPECT_FLOAT_EQ(b.position().z(), 10.0f);
    EXPECT_NEAR(s.recordValue(b, QStringLiteral("X")), 180.0, kTolerance);
    EXPECT_NEAR(s.recordValue(b, QStringLiteral("Y")), 70.0, kTolerance);
    EXPECT_NEAR(s.recordValue(b, QStringLiteral("Z")), 10.0, kTolerance);
    EXPECT_NEAR(s.recordValue(b, QStringLiteral("WINKEL")), 90.0, kTolerance);
    EXPECT_TRUE(s.p.modified);
    const engine::MeshNode& group = *s.p.nodes.freeformGROUP;
    // The group node itself keeps roll 0 and its X and Z; only the members turn and move.
    EXPECT_EQ(group.rollAngle(), 0.0f);
    EXPECT_EQ(group.position().x(), 0.0f);
    EXPECT_EQ(group.position().z(), 0.0f);
}

TEST(DeleteTest, DeletesTheArticleAndTheGroupWithTheirRecords)
{
    Session s;
    Node& current = s.place(QStringLiteral("U6065L"), 100, 100);
    const QString currentName = current.name();
    Node& kept = s.place(QStringLiteral("U6065L"), 300, 300);
    s.p.aktARTIKEL = &current;
    buttonPAPIERKORBClick(s.p);
    EXPECT_EQ(s.p.scene.findNode(currentName), nullptr);
    EXPECT_FALSE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), currentName));
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    EXPECT_TRUE(s.hasRecord(kept));
    EXPECT_TRUE(s.p.modified) << "a deleted article must not come back with the saved plan";

    // The second delete has no current article, so it takes the group. The member's node and
    // record go, the group is left empty, and the kept article stays.
    Node& member = s.place(QStringLiteral("U6065L"), 100, 100);
    const QString memberName = member.name();
    member.moveTo(*s.p.nodes.freeformGROUP);
    // modified must be false here, so that the true after the click can only come from the group
    // delete.
    ASSERT_FALSE(s.p.modified);
    buttonPAPIERKORBClick(s.p);
    EXPECT_TRUE(s.p.modified);
    EXPECT_EQ(s.p.scene.findNode(memberName), nullptr);
    EXPECT_FALSE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), memberName));
    EXPECT_TRUE(s.hasRecord(kept));
    EXPECT_EQ(s.p.nodes.freeformGROUP->childCount(), 0);
}

// The stored record of `ident` in a saved position list.
QVariantList storedRecord(const catalogue::PlainTable& pos, const QString& ident)
{
    // A linear scan of the saved rows by their IDENT column. It returns an empty list when no row
    // matches, which the caller asserts against.
    for (const QVariantList& row : pos.rows) {
        if (row.value(pos.columnIndex(QStringLiteral("IDENT"))).toString() == ident)
            return row;
    }
    return {};
}

// An opened plan's articles that the catalogue no longer has stand as placeholders: one message names
// them when the plan opens, and selecting, moving, turning, saving and deleting say nothing more. The
// saved record keeps the article's number and sizes.
TEST(PlaceholderTest, AnArticleNoLongerInTheCatalogueKeepsWorking)
{
    QTemporaryDir files;
    const QString plan = files.filePath(QStringLiteral("ALT.HMZ"));
    QString ident;
    {
        // This first Session saves three articles to ALT.HMZ and is destroyed before the plan is
        // reopened.
        Session old;
        ident = old.place(QStringLiteral("U6065L"), 100, 60).name();
        old.place(QStringLiteral("U4565R"), 300, 60);
        old.place(QStringLiteral("U6065R"), 200, 60);
        old.p.modified = true;
        old.ui.fileNames.push_back(plan);
        plans::SpeichernClick(old.p);
        ASSERT_TRUE(QFileInfo::exists(plan));
    }

    // The second Session is built with a statement that removes U6065L and U4565R from ALIST, so
    // two of the three saved articles open as placeholders.
    Session s({QStringLiteral("DELETE FROM ALIST WHERE ARTNR IN ('U6065L', 'U4565R')")});
    s.ui.fileNames.push_back(plan);
    plans::oeffnenClick(s.p);
    // Both missing numbers come in a single message, one line each.
    EXPECT_EQ(s.ui.messages, QStringList{"U6065L nicht mehr verfügbar!\nU4565R nicht mehr verfügbar!"});
    Node* placeholder = s.p.scene.findNode(ident);
    ASSERT_NE(placeholder, nullptr);

    s.ui.messages.clear();
    // s.pixel(110, 70) must land on the placeholder placed at (100, 60), as the assertion after
    // the press requires.
    s.press(s.pixel(110, 70));
    ASSERT_EQ(s.p.currentArticle(), placeholder);
    s.release(s.pixel(110, 70));
    s.p.aktARTIKEL = placeholder;
    button25RECHTSClick(s.p);
    buttonDREHLINKSClick(s.p);
    EXPECT_NEAR(s.recordValue(*placeholder, QStringLiteral("WINKEL")), 90.0, kTolerance);
    // The position table's current record still carries the lost article number after the step and
    // the turn.
    EXPECT_EQ(s.p.data->tablePOS.text(QStringLiteral("ARTNR")), "U6065L");

    const QString saved = files.filePath(QStringLiteral("NEU.HMZ"));
    s.p.modified = true;
    s.ui.fileNames.push_back(saved);
    plans::SpeichernClick(s.p);
    const auto read = plans::readPlanFiles(saved);
    ASSERT_TRUE(std::holds_alternative<plans::PlanTables>(read));
    const catalogue::PlainTable& pos = std::get<plans::PlanTables>(read).pos;
    const QVariantList record = storedRecord(pos, ident);
    ASSERT_FALSE(record.isEmpty());
    // In the saved file, ARTNR and ARTNRNEU both stay U6065L, and the width stays 60.
    EXPECT_EQ(record.value(pos.columnIndex(QStringLiteral("ARTNR"))).toString(), "U6065L");
    EXPECT_EQ(record.value(pos.columnIndex(QStringLiteral("ARTNRNEU"))).toString(), "U6065L");
    EXPECT_EQ(record.value(pos.columnIndex(QStringLiteral("BREITE"))).toDouble(), 60.0);

    s.p.aktARTIKEL = placeholder;
    buttonPAPIERKORBClick(s.p);
    EXPECT_EQ(s.p.scene.findNode(ident), nullptr);
    EXPECT_FALSE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), ident));
    // No message appears after the one on opening: selecting, stepping, turning, saving and
    // deleting a placeholder all stay silent.
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

struct SideCase {
    // The camera's viewing direction in absolute coordinates.
    QVector3D look;
    void (*click)(planner::Planner&);
    QVector2D expected;
};

class SideStepTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideStepTest, LeftAndRightFollowTheCamera)
{
    const SideCase c = GetParam();
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 100, 100);
    s.p.aktARTIKEL = &article;
    engine::CameraNode& camera = *s.p.nodes.cam3D;
    camera.setTarget(nullptr);
    const Node& pivot = *camera.parent();
    // The absolute look is carried into the pivot's frame as the difference of two mapped points.
    // The pivot's position drops out, and only its rotation counts.
    camera.setDirection(pivot.absoluteToLocal(c.look) - pivot.absoluteToLocal({}));
    c.click(s.p);
    EXPECT_NEAR(Session::plan(article).x(), c.expected.x(), kTolerance);
    EXPECT_NEAR(Session::plan(article).y(), c.expected.y(), kTolerance);
}

// Looking at the back wall, left is +15 in plan X; looking at the front wall, it is -15. Looking
// at the left wall, left is +15 in plan Y; at the right wall, -15. The diagonal look moves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Looks, SideStepTest,
    ::testing::Values(SideCase{{0, 0, 1}, button3DLINKSClick, {115, 100}},  // at the back wall
                      SideCase{{0, 0, 1}, button3DRECHTSClick, {85, 100}},
                      SideCase{{0, 0, -1}, button3DLINKSClick, {85, 100}},  // at the front wall
                      SideCase{{-1, 0, 0}, button3DLINKSClick, {100, 115}}, // at the left wall
                      SideCase{{1, 0, 0}, button3DLINKSClick, {100, 85}},   // at the right wall
                      SideCase{{0.7f, -0.4f, 0.59f}, button3DLINKSClick, {100, 100}})); // diagonally

TEST(HeightStepTest, UpAndDownByTheHeightStep)
{
    Session s;
    Node& article = s.place(QStringLiteral("H6073L"), 100, 0, 147);
    s.p.aktARTIKEL = &article;
    button3DupClick(s.p);
    // The default up step takes 147 to 160. With edit3dupdown set to 200, down then takes 160 to
    // -40, below the floor, and the Z record follows.
    EXPECT_FLOAT_EQ(article.position().z(), 160.0f);
    s.p.controls.setText(QStringLiteral("edit3dupdown"), QStringLiteral("200"));
    button3DdownClick(s.p);
    EXPECT_FLOAT_EQ(article.position().z(), -40.0f);
    EXPECT_NEAR(s.recordValue(article, QStringLiteral("Z")), -40.0, kTolerance);
}

} // namespace
} // namespace duxo::interaction::test
