#include "engine/collision.h"
#include "engine/tests/articletree.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace duxo::engine;
using namespace duxo::engine::plantree;

namespace {

// A member as the handlers see it: an article's child by its article's name, others by their own.
QString labelOf(const Node& node)
{
    const Node* parent = node.parent();
    return parent && parent->name().startsWith(QLatin1String("ARTIKEL")) ? parent->name() + '.' + node.name()
                                                                          : node.name();
}

bool isWall(const Node& node)
{
    return node.name().startsWith(QLatin1String("cubeWAND"));
}

// Every reported pair as "a|b" with a < b, in report order; the walls touching each other at
// the room's corners are left out unless asked for.
QStringList reportedPairs(Node& root, int set, bool withWallCorners = false)
{
    QStringList pairs;
    checkCollisions(root, set, [&](Node& a, Node& b) {
        if (!withWallCorners && isWall(a) && isWall(b))
            return;
        const QString first = labelOf(a), second = labelOf(b);
        pairs << (first < second ? first + '|' + second : second + '|' + first);
    });
    return pairs;
}

QStringList sortedPairs(Node& root, int set, bool withWallCorners = false)
{
    QStringList pairs = reportedPairs(root, set, withWallCorners);
    pairs.sort();
    return pairs;
}

// The members the given one was reported with.
QStringList partnersOf(const QStringList& pairs, const QString& member)
{
    QStringList partners;
    for (const QString& pair : pairs) {
        const QStringList two = pair.split('|');
        if (two.contains(member))
            partners << (two[0] == member ? two[1] : two[0]);
    }
    partners.sort();
    return partners;
}

class PlannerRoom : public ::testing::Test {
protected:
    PlannerRoom() { addWalls(root); }

    Node root;
    MeshNode& container = addContainer(root);
};

TEST_F(PlannerRoom, WallsTouchEachOtherAtTheCorners)
{
    const QStringList corners{"cubeWANDHINTEN|cubeWANDLINKS", "cubeWANDHINTEN|cubeWANDRECHTS",
                              "cubeWANDLINKS|cubeWANDVORN", "cubeWANDRECHTS|cubeWANDVORN"};
    EXPECT_EQ(sortedPairs(root, 1, true), corners);
}

TEST_F(PlannerRoom, PolesTouchWithinFourCentimetresAlongEachFloorAxis)
{
    // Article A (60 wide) stands at plan (100, 100): its right back pole is at room X 160, Z 100.
    // B's left back pole stands at (160 + dx, 100 + dz), c cm above the floor.
    struct Case {
        float dx, dz, c;
        bool touching;
    };
    const Case cases[] = {
        {3.9f, 0.0f, 0.0f, true},  {4.1f, 0.0f, 0.0f, false}, {-3.9f, 0.0f, 0.0f, true},
        {0.0f, 3.9f, 0.0f, true},  {0.0f, 4.1f, 0.0f, false}, {3.9f, 3.9f, 0.0f, true},
        {0.0f, 0.0f, 150.0f, true}, // a wall unit over a base unit: the poles are 20 m tall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dz " << c.dz << " c " << c.c);
        container.deleteChildren();
        addArticle(container, "ARTIKEL_A_1001", {100.0f, 100.0f, 0.0f});
        addArticle(container, "ARTIKEL_B_1002", {160.0f + c.dx, 100.0f + c.dz, c.c});
        const QStringList expected = c.touching ? QStringList{"ARTIKEL_A_1001.ANSCHLUSSUHR|ARTIKEL_B_1002.ANSCHLUSSUHL"}
                                                : QStringList{};
        EXPECT_EQ(sortedPairs(root, 2), expected);
    }
}

TEST_F(PlannerRoom, PoleTouchesAWallFromTwoCentimetresInFrontToSeventeenBehindItsInnerFace)
{
    // The article's left back pole stands at its origin, room (x, z).
    struct Case {
        float x, z, roll;
        QStringList walls;
    };
    const Case cases[] = {
        {200.0f, 1.9f, 0.0f, {"cubeWANDVORN"}},
        {200.0f, 2.1f, 0.0f, {}},
        {200.0f, -16.9f, 0.0f, {"cubeWANDVORN"}},
        {200.0f, -17.1f, 0.0f, {}},
        {-1.9f, 1.9f, 0.0f, {"cubeWANDLINKS", "cubeWANDVORN"}}, // the corner
        {-2.1f, 1.9f, 0.0f, {"cubeWANDLINKS"}},                 // past the end of the front wall
        {-20.0f, 1.9f, 0.0f, {}},                                // outside both
        {498.1f, 300.0f, 0.0f, {"cubeWANDRECHTS"}},
        {200.0f, 2.5f, 0.0f, {}},
        {200.0f, 2.5f, 45.0f, {"cubeWANDVORN"}}, // turned, its box is 5.66 cm wide
        {200.0f, 2.9f, 45.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " z " << c.z << " roll " << c.roll);
        container.deleteChildren();
        addArticle(container, "ARTIKEL_A_1001", {c.x, c.z, 0.0f}, {.roll = c.roll});
        EXPECT_EQ(partnersOf(reportedPairs(root, 2), "ARTIKEL_A_1001.ANSCHLUSSUHL"), c.walls);
    }
}

TEST_F(PlannerRoom, CollisionBoxTouchesAWallOnlyWhenItsTurnedBodyReachesIt)
{
    // A square article 60 × 60; turned by 45° its collision box stands as a diamond whose bounds
    // reach into the front wall before the diamond itself does.
    struct Case {
        float x, y, roll;
        bool touchesFrontWall;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 0.0f, false},  // back exactly on the wall: the box is 0.15 cm short of it
        {100.0f, -0.1f, 0.0f, false},
        {100.0f, -0.15f, 0.0f, true}, // the box's back face lies on the wall's inner face
        {100.0f, -5.0f, 0.0f, true},
        {487.6f, 30.0f, 45.0f, false}, // bounds overlap the wall's end, the diamond misses it
        {477.6f, 20.0f, 45.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plan " << c.x << ", " << c.y << " roll " << c.roll);
        container.deleteChildren();
        addArticle(container, "ARTIKEL_A_1001", {c.x, c.y, 0.0f}, {.roll = c.roll, .size = {60.0f, 60.0f, 85.0f}});
        const QStringList walls = partnersOf(reportedPairs(root, 1), "ARTIKEL_A_1001.COLBOX");
        EXPECT_EQ(walls.contains("cubeWANDVORN"), c.touchesFrontWall) << walls.join(' ').toStdString();
    }
}

TEST_F(PlannerRoom, NeighboursStandingExactlySideBySideDoNotTouch)
{
    // The collision boxes as oriented boxes in a set of their own, group 0.
    struct Case {
        float x;
        bool touching;
    };
    const Case cases[] = {{160.0f, false}, {159.8f, false}, {159.7f, true}, {150.0f, true}, {100.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "B at " << c.x);
        container.deleteChildren();
        for (MeshNode* article : {&addArticle(container, "ARTIKEL_A_1001", {100.0f, 100.0f, 0.0f}),
                                  &addArticle(container, "ARTIKEL_B_1002", {c.x, 100.0f, 0.0f})})
            article->findChild("COLBOX")->setCollisionBehaviours({{5, CollisionShape::Box, 0}});
        EXPECT_EQ(sortedPairs(root, 5).size(), c.touching ? 1 : 0);
    }
}

TEST_F(PlannerRoom, EqualNonZeroGroupsNeverMeet)
{
    struct Case {
        int groupA, groupB;
        bool reported;
    };
    const Case cases[] = {{1, 1, false}, {0, 1, true}, {0, 0, true}, {1, 2, true}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "groups " << c.groupA << ", " << c.groupB);
        container.deleteChildren();
        // Two articles on the same spot in the middle of the room: their boxes overlap fully.
        MeshNode& a = addArticle(container, "ARTIKEL_A_1001", {200.0f, 200.0f, 0.0f});
        MeshNode& b = addArticle(container, "ARTIKEL_B_1002", {200.0f, 200.0f, 0.0f});
        a.findChild("COLBOX")->setCollisionBehaviours({{1, CollisionShape::Box, c.groupA}});
        b.findChild("COLBOX")->setCollisionBehaviours({{1, CollisionShape::Box, c.groupB}});
        const QStringList expected = c.reported ? QStringList{"ARTIKEL_A_1001.COLBOX|ARTIKEL_B_1002.COLBOX"}
                                                : QStringList{};
        EXPECT_EQ(sortedPairs(root, 1), expected);
    }
}

TEST(Collision, FewerThanTwoMembersReportNothing)
{
    Node root;
    MeshNode& container = addContainer(root);
    int calls = 0;
    const CollisionHandler count = [&](Node&, Node&) { ++calls; };
    checkCollisions(root, 1, count);
    addArticle(container, "ARTIKEL_A_1001", {100.0f, 100.0f, 0.0f});
    checkCollisions(root, 1, count); // one collision box, no walls
    checkCollisions(root, 7, count); // a set without members
    EXPECT_EQ(calls, 0);
}

TEST_F(PlannerRoom, MembersFlatAlongTheirOwnZAxisTakeNoPart)
{
    // A plate standing in the front wall's slab, set 1, group 0.
    struct Case {
        QVector3D size;
        bool member;
    };
    const Case cases[] = {
        {{100.0f, 100.0f, 0.0f}, false},
        {{100.0f, 0.0f, 10.0f}, true}, // flat like the ceiling
        {{0.0f, 100.0f, 10.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x() << " " << c.size.y() << " " << c.size.z());
        auto plate = std::make_unique<BoxNode>("PLATE");
        plate->setPosition({250.0f, 100.0f, -5.0f});
        plate->setSize(c.size.x(), c.size.y(), c.size.z());
        plate->setCollisionBehaviours({{1, CollisionShape::Box, 0}});
        Node& added = root.addChild(std::move(plate));
        EXPECT_EQ(partnersOf(reportedPairs(root, 1), "PLATE").contains("cubeWANDVORN"), c.member);
        root.deleteChild(added);
    }
}

TEST_F(PlannerRoom, EachTouchingPairIsReportedOnce)
{
    // Four articles on one spot: every left pole touches every other left pole, the same for the
    // right poles, and the left and right poles are 60 cm apart.
    for (int i = 0; i < 4; ++i)
        addArticle(container, QStringLiteral("ARTIKEL_A_%1").arg(1001 + i), {200.0f, 200.0f, 0.0f});
    const QStringList pairs = reportedPairs(root, 2);
    EXPECT_EQ(pairs.size(), 12);
    EXPECT_EQ(QSet<QString>(pairs.begin(), pairs.end()).size(), 12);
    for (const QString& pair : pairs) {
        const QStringList two = pair.split('|');
        EXPECT_NE(two[0], two[1]);
        EXPECT_EQ(two[0].section('.', 1), two[1].section('.', 1)) << pair.toStdString();
    }
    EXPECT_EQ(reportedPairs(root, 2), pairs) << "the order of reports is repeatable";
}

TEST(Collision, HandlersMayMoveOrDeleteNodesDuringTheCheck)
{
    Node root; // no walls: every pair is one of poles
    MeshNode& container = addContainer(root);
    MeshNode& a = addArticle(container, "ARTIKEL_A_1001", {200.0f, 200.0f, 0.0f});
    MeshNode& b = addArticle(container, "ARTIKEL_B_1002", {200.0f, 200.0f, 0.0f});
    addArticle(container, "ARTIKEL_C_1003", {200.0f, 200.0f, 0.0f});

    // Moving an article away as the object snap does keeps the pairs found at the start.
    int calls = 0;
    checkCollisions(root, 2, [&](Node& object1, Node&) {
        object1.parent()->setPosition(object1.parent()->position() + QVector3D(1000.0f, 0.0f, 0.0f));
        ++calls;
    });
    EXPECT_EQ(calls, 6);

    for (MeshNode* article : {&a, &b})
        article->setPosition({200.0f, -200.0f, 0.0f});
    container.findChild("ARTIKEL_C_1003")->setPosition({200.0f, -200.0f, 0.0f});
    QStringList reported;
    checkCollisions(root, 2, [&](Node& object1, Node& object2) {
        reported << labelOf(object1) + '|' + labelOf(object2);
        if (Node* doomed = container.findChild("ARTIKEL_B_1002"))
            container.deleteChild(*doomed);
    });
    // Pairs are reported in tree order; the first one deletes B, whose later pairs are dropped.
    EXPECT_EQ(reported, QStringList({"ARTIKEL_A_1001.ANSCHLUSSUHL|ARTIKEL_B_1002.ANSCHLUSSUHL",
                                     "ARTIKEL_A_1001.ANSCHLUSSUHL|ARTIKEL_C_1003.ANSCHLUSSUHL",
                                     "ARTIKEL_A_1001.ANSCHLUSSUHR|ARTIKEL_C_1003.ANSCHLUSSUHR"}));
}

// --- shapes other than the planner's boxes and poles, in set 9 ---

Node& addMember(Node& root, std::unique_ptr<Node> node, CollisionShape shape, QVector3D position, float turn = 0.0f)
{
    node->setPosition(position);
    node->setTurnAngle(turn);
    node->setCollisionBehaviours({{9, shape, 0}});
    return root.addChild(std::move(node));
}

std::unique_ptr<Node> cube(const QString& name, float size)
{
    auto box = std::make_unique<BoxNode>(name);
    box->setSize(size, size, size);
    return box;
}

// A mesh quad 10 cm high standing on the floor along the line x + slope · z = offset, x and z
// within 0..100.
std::unique_ptr<Node> slantedQuad(const QString& name, float offset, float slope)
{
    auto mesh = std::make_unique<MeshNode>(name);
    MeshObject quad;
    const float z0 = slope > 0.0f ? 0.0f : 100.0f, z1 = slope > 0.0f ? 100.0f : 0.0f;
    const float x0 = offset - slope * z0, x1 = offset - slope * z1;
    quad.vertices = {{x0, 0.0f, z0}, {x1, 0.0f, z1}, {x1, 10.0f, z1}, {x0, 10.0f, z0}};
    quad.faces = {{0, 1, 2}, {0, 2, 3}};
    mesh->setMesh({quad});
    return mesh;
}

TEST(Collision, NarrowPhaseFollowsTheShapes)
{
    struct Case {
        const char* what;
        std::function<void(Node&)> build;
        bool touching;
    };
    using S = CollisionShape;
    const Case cases[] = {
        // A sphere of radius |(5, 5, 5)| = 8.66 at the origin and a cube turned 45° about y: from
        // (11, 0, 11) its bounds overlap the sphere's but its nearest point is 10.6 away.
        {"sphere apart from a turned box",
         [](Node& r) {
             addMember(r, cube("S", 10.0f), S::Sphere, {});
             addMember(r, cube("B", 10.0f), S::Box, {11.0f, 0.0f, 11.0f}, 45.0f);
         },
         false},
        {"sphere touching a turned box",
         [](Node& r) {
             addMember(r, cube("S", 10.0f), S::Sphere, {});
             addMember(r, cube("B", 10.0f), S::Box, {9.0f, 0.0f, 9.0f}, 45.0f);
         },
         true},
        {"box behind a slanted mesh",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, cube("B", 10.0f), S::Box, {80.0f, 5.0f, 80.0f});
         },
         false},
        {"box crossed by a slanted mesh",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, cube("B", 10.0f), S::Box, {50.0f, 5.0f, 50.0f});
         },
         true},
        {"faces of a box node count as its box",
         [](Node& r) {
             addMember(r, cube("F", 100.0f), S::Faces, {50.0f, 5.0f, 50.0f});
             addMember(r, cube("B", 10.0f), S::Box, {80.0f, 5.0f, 80.0f});
         },
         true},
        {"parallel meshes",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, slantedQuad("N", 120.0f, 1.0f), S::Faces, {});
         },
         false},
        {"crossing meshes",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, slantedQuad("N", 0.0f, -1.0f), S::Faces, {});
         },
         true},
        {"sphere near a mesh",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, cube("S", 10.0f), S::Sphere, {50.0f, 5.0f, 60.0f});
         },
         true},
        {"sphere off a mesh",
         [](Node& r) {
             addMember(r, slantedQuad("M", 100.0f, 1.0f), S::Faces, {});
             addMember(r, cube("S", 10.0f), S::Sphere, {55.0f, 5.0f, 65.0f});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node root;
        c.build(root);
        EXPECT_EQ(reportedPairs(root, 9).size(), c.touching ? 1 : 0);
    }
}

} // namespace
