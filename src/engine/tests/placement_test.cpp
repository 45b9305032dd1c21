#include "engine/nodes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace duxo::engine;

namespace {

void expectNear(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << "z";
}

// Room bounds of an article body of width w, depth d, height h modelled in its own frame
// (x 0..w, y -d..0, z 0..h).
Extents roomBounds(const Node& article, float w, float d, float h)
{
    Extents bounds;
    for (float x : {0.0f, w})
        for (float y : {-d, 0.0f})
            for (float z : {0.0f, h})
                bounds.add(article.localToAbsolute(QVector3D(x, y, z)));
    return bounds;
}

// The article container and an article in it, as the planner builds them.
struct ArticleSpace : ::testing::Test {
    ArticleSpace()
    {
        container.setDirection(QVector3D(0, 1, 0));
        container.setUp(QVector3D(0, 0, -1));
    }
    MeshNode container{"freeformARTIKEL"};
    MeshNode& article = container.addNew<MeshNode>("ARTIKEL_U60_1001");
};

} // namespace

TEST(Placement, DefaultFrameIsIdentity)
{
    Node node;
    EXPECT_TRUE(node.localMatrix().isIdentity());
    expectNear(node.right(), QVector3D(1, 0, 0));
}

TEST(Placement, LocalMatrixIsTranslateRotateScale)
{
    Node node;
    node.setPosition(QVector3D(10, 20, 30));
    node.setScale(QVector3D(2, 3, 4));
    node.setRollAngle(90);
    // Scaled first (x 2), then turned (x to y), then moved.
    expectNear(node.localMatrix().map(QVector3D(1, 0, 0)), QVector3D(10, 22, 30));
    expectNear(node.localMatrix().map(QVector3D(0, 0, 1)), QVector3D(10, 20, 34));
}

TEST(Placement, TurtleAnglesFollowTheRightHandRule)
{
    struct Case {
        const char* what;
        void (Node::*set)(float);
        QVector3D direction, up;
    };
    const Case cases[] = {
        {"roll turns up about direction", &Node::setRollAngle, {0, 0, 1}, {-1, 0, 0}},
        {"turn turns direction about up", &Node::setTurnAngle, {1, 0, 0}, {0, 1, 0}},
        {"pitch turns direction and up about right", &Node::setPitchAngle, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node node;
        (node.*c.set)(90);
        // Quarter turns stay exact, so later exact comparisons of placements hold.
        EXPECT_EQ(node.direction(), c.direction);
        EXPECT_EQ(node.up(), c.up);
    }
    Node rolled;
    rolled.setRollAngle(90);
    expectNear(rolled.localMatrix().map(QVector3D(1, 0, 0)), QVector3D(0, 1, 0)); // counter-clockwise from +z
}

TEST(Placement, AnglesAreIncrementalAndNormalised)
{
    struct Case {
        float start, step, expected;
    };
    const Case cases[] = {
        {180, 90, -90}, {-90, -90, -180}, {-180, -90, 90}, {170, 20, -170},
        {0, 360, 0},    {0, 540, 180},    {0, -540, -180}, {45, 720, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.start).arg(c.step).toStdString());
        Node node;
        node.setRollAngle(c.start);
        node.setRollAngle(node.rollAngle() + c.step);
        EXPECT_EQ(node.rollAngle(), c.expected);
        Node direct;
        direct.setRollAngle(c.expected);
        expectNear(node.up(), direct.up());
        expectNear(node.direction(), direct.direction());
    }
}

TEST(Placement, SettingDirectionOrUpReorthonormalisesTheOther)
{
    Node node;
    node.setDirection(QVector3D(0, 3, 3));
    expectNear(node.direction(), QVector3D(0, 1, 1).normalized());
    expectNear(node.up(), QVector3D(0, 1, -1).normalized());
    expectNear(node.right(), QVector3D(1, 0, 0));

    // A direction along the old up keeps the right vector.
    Node turned;
    turned.setDirection(QVector3D(0, 1, 0));
    EXPECT_EQ(turned.up(), QVector3D(0, 0, -1));
    expectNear(turned.right(), QVector3D(1, 0, 0));

    Node ignored;
    ignored.setDirection(QVector3D());
    EXPECT_EQ(ignored.direction(), QVector3D(0, 0, 1));
}

TEST_F(ArticleSpace, ContainerFrameIsArticleSpace)
{
    // (a, b, c) in article space is the room point (a, c, -b).
    expectNear(container.localToAbsolute(QVector3D(1, 2, 3)), QVector3D(1, 3, -2));
    expectNear(container.absoluteToLocal(QVector3D(1, 3, -2)), QVector3D(1, 2, 3));
    // Either order of setting the two vectors gives the same frame.
    Node other;
    other.setUp(QVector3D(0, 0, -1));
    other.setDirection(QVector3D(0, 1, 0));
    EXPECT_EQ(other.localMatrix(), container.localMatrix());
}

TEST_F(ArticleSpace, ArticleAtRollZeroFacesTheBackWall)
{
    article.setPosition(QVector3D(100, -60, 0));
    const Extents room = roomBounds(article, 60, 56, 80);
    expectNear(room.min, QVector3D(100, 0, 60));
    expectNear(room.max, QVector3D(160, 80, 116));
    // The front face (y = -depth) lies at the larger room Z: toward the back wall.
    EXPECT_NEAR(article.localToAbsolute(QVector3D(30, -56, 40)).z(), 116, 1e-4);
}

TEST_F(ArticleSpace, ArticleAtRollNinetyHasItsBackOnTheLeftWall)
{
    article.setPosition(QVector3D(0, -60, 0));
    article.setRollAngle(90);
    const Extents room = roomBounds(article, 60, 56, 80);
    expectNear(room.min, QVector3D(0, 0, 0));
    expectNear(room.max, QVector3D(56, 80, 60));
    EXPECT_NEAR(article.localToAbsolute(QVector3D(30, 0, 40)).x(), 0, 1e-4);  // back
    EXPECT_NEAR(article.localToAbsolute(QVector3D(30, -56, 40)).x(), 56, 1e-4); // front, toward the right wall
}

TEST_F(ArticleSpace, PartTurnsClockwiseByRotThenByTurnAboutItsDepthAxis)
{
    struct Case {
        float rot, turn;
        QVector3D x, y, z; // the part's axes in the article frame
    };
    const Case cases[] = {
        {90, 0, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // clockwise seen from above
        {0, 90, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},  // clockwise seen from the front: the right side goes down
        {90, 90, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, // the turn is about the depth axis the roll left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("ROT %1 TURN %2").arg(c.rot).arg(c.turn).toStdString());
        MeshNode& part = article.addNew<MeshNode>("K_KORPUS");
        part.setRollAngle(-c.rot);
        part.setTurnAngle(c.turn);
        const QMatrix4x4 m = part.localMatrix();
        expectNear(m.mapVector(QVector3D(1, 0, 0)), c.x);
        expectNear(m.mapVector(QVector3D(0, 1, 0)), c.y);
        expectNear(m.mapVector(QVector3D(0, 0, 1)), c.z);
        article.deleteChild(part);
    }
}

TEST_F(ArticleSpace, MoveLiftAndSlideFollowTheNodesOwnAxes)
{
    article.setPosition(QVector3D(100, -60, 0));
    article.setRollAngle(90);
    article.move(5);  // along direction: article up
    article.lift(3);  // along up: the article's depth axis, now along -a
    article.slide(2); // along direction × up: the article's -x, now along -b
    expectNear(article.position(), QVector3D(97, -62, 5));
}

TEST_F(ArticleSpace, TurningAboutTheFootprintMiddleKeepsTheBodyCentre)
{
    const float w = 60, d = 56;
    article.setPosition(QVector3D(100, -60, 0));
    const QVector3D centre = article.localToAbsolute(QVector3D(w / 2, -d / 2, 0));
    article.slide(-w / 2);
    article.lift(-d / 2);
    expectNear(article.position(), QVector3D(130, -88, 0)); // origin on the footprint middle
    article.setRollAngle(article.rollAngle() + 90);
    article.slide(w / 2);
    article.lift(d / 2);
    expectNear(article.localToAbsolute(QVector3D(w / 2, -d / 2, 0)), centre);
}

TEST_F(ArticleSpace, AbsolutePlacementGoesThroughAllParents)
{
    article.setPosition(QVector3D(100, -60, 10));
    article.setRollAngle(90);
    Node& part = article.addNew(NodeKind::Box, "COLBOX");
    part.setPosition(QVector3D(30, -28, 40));

    expectNear(part.absolutePosition(), QVector3D(128, 50, 30));
    expectNear(part.absoluteDirection(), QVector3D(0, 1, 0));
    expectNear(part.absoluteUp(), QVector3D(-1, 0, 0));
    expectNear(part.absoluteRight(), QVector3D(0, 0, -1));

    part.setAbsolutePosition(QVector3D(100, 10, 60));
    expectNear(part.position(), QVector3D(0, 0, 0));
    const QVector3D local(1, 2, 3);
    expectNear(part.absoluteToLocal(part.localToAbsolute(local)), local);
}
