#include "interaction_fixture.h"

#include "interaction/pointer.h"
#include "interaction/selection.h"
#include "interaction/snapping.h"

#include "engine/nodes.h"

namespace duxo::interaction::test {
namespace {

using engine::Node;

constexpr float kTolerance = 0.01f;

// Wall contact rotation, driven by the check of set 1 as a drag move runs it.
struct WallCase {
    const char* artnr;
    float roll;
    QVector2D at; // plan X, Y of the origin
    bool option;
    float expectedRoll;
};

class WallContactTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallContactTest, TurnsItsBackToTheWallInsideThe10cmMargins)
{
    const WallCase c = GetParam();
    Session s;
    Node& article = s.place(QString::fromLatin1(c.artnr), c.at.x(), c.at.y(), 0, c.roll);
    s.p.aktARTIKEL = &article;
    s.p.controls.setChecked(QStringLiteral("optionWANDROT"), c.option);
    // As in a drag, the pointer's floor point is where the article stands.
    s.p.altx = roundHalfEven(s.middle(article).x());
    s.p.alty = roundHalfEven(s.middle(article).y());
    checkCollisionManager1(s.p);
    EXPECT_EQ(article.rollAngle(), c.expectedRoll);
    // Centred on the pointer again with the offsets of its new roll.
    EXPECT_NEAR(s.middle(article).x(), float(s.p.altx), kTolerance);
    EXPECT_NEAR(s.middle(article).y(), float(s.p.alty), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallContactTest,
    ::testing::Values(
        // roll 90 touching the front wall (body from plan Y -5 to 55)
        WallCase{"U6065L", 90, {200, 55}, true, 0}, WallCase{"U6065L", 90, {200, 55}, false, 90},
        // its origin 5 cm from the left wall
        WallCase{"U6065L", 90, {5, 55}, true, 90},
        // roll 0 touching the left wall (body from X -5) and the back wall (body to plan Y 503)
        WallCase{"U6065L", 0, {-5, 200}, true, 90}, WallCase{"U6065L", 0, {200, 438}, true, 180},
        // roll 0 touching the right wall
        WallCase{"U6065L", 0, {445, 200}, true, -90},
        // wall elements never turn
        WallCase{"WELEP30", 90, {200, 20}, true, 90}));

// Object snap on release: poles meet poles (with a click) or the walls' inner faces.
struct SnapCase {
    const char* name;
    const char* other;     // the neighbour, placed at plan (100, 100, otherZ); empty for none
    float otherZ;
    const char* dragged;
    QVector3D at;          // where the dragged article was released (plan X, Y, Z)
    QVector2D expected;    // its plan X, Y afterwards
    int beeps;
};

class ObjectSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(ObjectSnapTest, ReleaseSnapsTheDraggedArticle)
{
    const SnapCase c = GetParam();
    Session s;
    if (*c.other)
        s.place(QString::fromLatin1(c.other), 100, 100, c.otherZ);
    Node& dragged = s.place(QString::fromLatin1(c.dragged), c.at.x(), c.at.y(), c.at.z());
    s.p.aktARTIKEL = &dragged;
    s.p.mausdown = true;
    s.p.artikelbewegt = true;
    s.release({0, 0});
    EXPECT_NEAR(Session::plan(dragged).x(), c.expected.x(), kTolerance);
    EXPECT_NEAR(Session::plan(dragged).y(), c.expected.y(), kTolerance);
    EXPECT_EQ(s.ui.beeps, c.beeps);
    EXPECT_NEAR(s.recordValue(dragged, QStringLiteral("X")), c.expected.x(), kTolerance);
    EXPECT_NEAR(s.recordValue(dragged, QStringLiteral("Y")), c.expected.y(), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectSnapTest,
    ::testing::Values(
        // right-rear pole 3 cm left of the neighbour's left-rear pole
        SnapCase{"side by side", "U6065L", 0, "U6065L", {37, 100, 0}, {40, 100}, 1},
        // two left-rear poles (and two right-rear ones) at the same height
        SnapCase{"same names", "U6065L", 0, "U6065L", {103, 100, 0}, {103, 100}, 0},
        // a wall unit over a base unit snaps with equal names, both pole pairs
        SnapCase{"different heights", "U6065L", 0, "H6073L", {103, 100, 147}, {100, 100}, 2},
        // a rear pole 1.5 cm in front of the front wall
        SnapCase{"front wall", "", 0, "U6065L", {200, 1.5f, 0}, {200, 0}, 0},
        // a left pole 1.5 cm right of the left wall
        SnapCase{"left wall", "", 0, "U6065L", {1.5f, 200, 0}, {0, 200}, 0},
        SnapCase{"right wall", "", 0, "U6065L", {438.5f, 200, 0}, {440, 200}, 0},
        SnapCase{"free", "", 0, "U6065L", {200, 200, 0}, {200, 200}, 0}),
    [](const ::testing::TestParamInfo<SnapCase>& info) {
        return QString::fromLatin1(info.param.name).replace(u' ', u'_').toStdString();
    });

// The corners of the article's footprint in plan coordinates (X, Y).
std::vector<QVector2D> footprint(const Node& article, float width, float depth)
{
    std::vector<QVector2D> corners;
    for (const QVector2D& corner : {QVector2D(0, 0), QVector2D(width, 0), QVector2D(0, -depth), QVector2D(width, -depth)}) {
        const QVector3D at = article.localMatrix().map(QVector3D(corner, 0));
        corners.emplace_back(at.x(), -at.y());
    }
    return corners;
}

// A corner base unit 110 wide taken from the catalogue to the right wall ends flush with it inside the
// room however it is let go: turned by the wall on the way, dropped straight onto the wall (too few moves
// to turn), or let go over the wall where its poles are out of the snap's reach.
struct CornerCase {
    const char* name;
    std::vector<float> path; // plan X of the moves at plan Y 250
    float roll;
};

class CornerDropTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerDropTest, EndsFlushWithTheRightWallInsideTheRoom)
{
    const CornerCase& c = GetParam();
    Session s;
    s.pressThumbnail(QStringLiteral("UE6"), QStringLiteral("UE6110"));
    for (const float x : c.path)
        s.move(s.pixel(x, 250));
    s.release(s.pixel(c.path.back(), 250));
    const Node* article = s.p.currentArticle();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->rollAngle(), c.roll);
    float right = 0.0f;
    for (const QVector2D& corner : footprint(*article, 110, 65)) {
        EXPECT_GE(corner.x(), 0.0f);
        right = std::max(right, corner.x());
    }
    EXPECT_NEAR(right, 500.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(*article, QStringLiteral("X")), Session::plan(*article).x(), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, CornerDropTest,
    ::testing::Values(CornerCase{"turnedOnTheWay", {300, 400, 470, 480}, -90},
                      CornerCase{"droppedOntoTheWall", {490, 490}, 0},
                      CornerCase{"letGoOverTheWall", {300, 400, 485, 495}, -90}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(ObjectSnapTest, NothingMovesWhileTheButtonIsDownAndNothingWithTheOptionOff)
{
    Session s;
    s.place(QStringLiteral("U6065L"), 100, 100);
    Node& dragged = s.place(QStringLiteral("U6065L"), 37, 100);
    s.p.aktARTIKEL = &dragged;
    s.p.mausdown = true;
    checkCollisionManager2(s.p);
    EXPECT_EQ(Session::plan(dragged), QVector2D(37, 100));
    EXPECT_TRUE(dragged.findChild(QStringLiteral("ANSCHLUSSUHR"))->isVisible()); // the touching poles show

    s.p.controls.setChecked(QStringLiteral("optionOBJEKTFANG"), false);
    s.p.artikelbewegt = true;
    s.release({0, 0});
    EXPECT_EQ(Session::plan(dragged), QVector2D(37, 100));
    EXPECT_FALSE(dragged.findChild(QStringLiteral("ANSCHLUSSUHR"))->isVisible());
}

// Room elements go flush against the wall their back faces, on every release.
struct WindowCase {
    float roll;
    QVector2D expected;
};

class WindowSnapTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowSnapTest, WindowJumpsToItsWall)
{
    const WindowCase c = GetParam();
    Session s;
    Node& window = s.place(QStringLiteral("xxF090"), 250, 250, 95, c.roll);
    s.p.aktARTIKEL = &window;
    s.p.mausdown = true;
    s.release({0, 0});
    EXPECT_EQ(Session::plan(window), c.expected);
    EXPECT_NEAR(s.recordValue(window, QStringLiteral("Y")), c.expected.y(), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Rolls, WindowSnapTest,
                         ::testing::Values(WindowCase{0, {250, 0}}, WindowCase{90, {0, 250}},
                                           WindowCase{-90, {500, 250}}, WindowCase{180, {250, 500}},
                                           WindowCase{-180, {250, 500}}, WindowCase{45, {250, 250}}));

TEST(WindowSnapTest, TheSunStandsBehindTheWindowAndNothingSnapsWithTheOptionOff)
{
    Session s;
    Node& window = s.place(QStringLiteral("xxF090"), 200, 250, 95, 0);
    s.p.aktARTIKEL = &window;
    s.release({0, 0});
    EXPECT_FLOAT_EQ(s.p.nodes.sphereSONNE->position().x(), 245.0f);
    EXPECT_FLOAT_EQ(s.p.nodes.sphereSONNE->position().z(), -10.0f);

    // Turned twice to the right the window looks the other way: the sun stands behind the back wall.
    window.setRollAngle(-180);
    s.p.aktARTIKEL = &window;
    s.release({0, 0});
    EXPECT_FLOAT_EQ(s.p.nodes.sphereSONNE->position().x(), 155.0f);
    EXPECT_FLOAT_EQ(s.p.nodes.sphereSONNE->position().z(), 510.0f);

    s.p.controls.setChecked(QStringLiteral("optionWANDSNAP"), false);
    window.setPosition({200, -250, 95});
    s.p.aktARTIKEL = &window;
    s.release({0, 0});
    EXPECT_EQ(Session::plan(window), QVector2D(200, 250));
}

} // namespace
} // namespace duxo::interaction::test
