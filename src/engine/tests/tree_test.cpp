/*
 * Tests of the node tree: creation by kind, name rules, child order and indexing, reparenting,
 * deletion and hand-over of subtrees, search, visiting and copying collision membership. Each test
 * builds its own small tree with addNew, which appends the new node to its parent and returns a
 * reference to it, so the tests keep plain references while the parent holds the nodes. After each
 * change they check the links from both sides through parent(), child(), indexOf() and
 * childCount(). NodeRef values taken from ref() show whether a node still exists once it or an
 * ancestor is deleted.
 */
#include "engine/nodes.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

using namespace duxo::engine;

namespace {

// Collects the direct children's names in their stored order, so one list comparison checks both
// membership and order.
QStringList childNames(const Node& node)
{
    QStringList names;
    for (const auto& child : node.children())
        names << child->name();
    return names;
}

} // namespace

TEST(Tree, FactoryMakesEveryKindWithItsClass)
{
    // Each kind listed here is created through the factory and must report that same kind and keep
    // the given name.
    const NodeKind kinds[] = {NodeKind::Dummy, NodeKind::Mesh, NodeKind::Box, NodeKind::Cylinder,
                              NodeKind::Plane, NodeKind::Sphere, NodeKind::FlatText, NodeKind::Camera,
                              NodeKind::Light, NodeKind::Mirror, NodeKind::HudSprite, NodeKind::HudText,
                              NodeKind::ProjectedTextures, NodeKind::ShadowVolume};
    for (NodeKind kind : kinds) {
        const auto node = Node::create(kind, "n");
        EXPECT_EQ(node->kind(), kind);
        EXPECT_EQ(node->name(), "n");
    }
    // as<T>() gives null when the node is not of class T: a Box node does not convert to MeshNode.
    EXPECT_NE(Node::create(NodeKind::Camera)->as<CameraNode>(), nullptr);
    EXPECT_EQ(Node::create(NodeKind::Box)->as<MeshNode>(), nullptr);
}

TEST(Tree, NamesAreIdentifiers)
{
    // The cases fix the identifier rule: a letter (umlauts included) or an underscore first, then
    // letters, digits or underscores; a leading digit, a space, hyphen, dot, semicolon or quote
    // makes the name invalid, and the empty name is accepted.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"", true},         {"ARTIKEL_U60_1001", true}, {"_T", true},        {"Küche", true},
        {"Ärger2", true},   {"x9", true},               {"9x", false},       {"ARTIKEL U60", false},
        {"F-TU", false},    {"A.1", false},             {"a;b", false},      {"\"x\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Node::isValidName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

TEST(Tree, BadNamesThrowAndChangeNothing)
{
    // The factory throws NameError for a bad name, so no node with that name is ever built.
    EXPECT_THROW(Node::create(NodeKind::Mesh, "ARTIKEL_A-1_1001"), NameError);

    Node node("COLBOX");
    // setName must throw NameError that carries the rejected name, also inside what(), and must
    // leave the earlier name untouched.
    try {
        node.setName("1COLBOX");
        FAIL() << "no NameError";
    } catch (const NameError& e) {
        EXPECT_EQ(e.name(), "1COLBOX");
        EXPECT_NE(std::string(e.what()).find("1COLBOX"), std::string::npos);
    }
    EXPECT_EQ(node.name(), "COLBOX");
}

TEST(Tree, ChildrenKeepTheirOrder)
{
    // addNew appends, so children come back in creation order; child() returns null for any index
    // outside 0..count-1 instead of failing.
    Node article("ARTIKEL_U60_1001");
    article.addNew(NodeKind::Box, "COLBOX");
    article.addNew(NodeKind::Box, "UVM");
    Node& pole = article.addNew(NodeKind::Cylinder, "ANSCHLUSSUHL");

    EXPECT_EQ(childNames(article), QStringList({"COLBOX", "UVM", "ANSCHLUSSUHL"}));
    EXPECT_EQ(article.childCount(), 3);
    EXPECT_EQ(article.child(2), &pole);
    EXPECT_EQ(article.child(2)->kind(), NodeKind::Cylinder);
    EXPECT_EQ(article.child(3), nullptr);
    EXPECT_EQ(article.child(-1), nullptr);
    EXPECT_EQ(article.indexOf(pole), 2);
    EXPECT_EQ(pole.parent(), &article);
}

TEST(Tree, MoveToKeepsLocalPlacementAndAppends)
{
    // The group is offset by 50 in x so that reparenting shows up in the absolute position while
    // the local placement stays put.
    Node root;
    Node& articles = root.addNew(NodeKind::Mesh, "freeformARTIKEL");
    Node& group = root.addNew(NodeKind::Mesh, "freeformGROUP");
    group.setPosition(QVector3D(50, 0, 0));
    group.addNew(NodeKind::Mesh, "ARTIKEL_A_1001");
    Node& article = articles.addNew(NodeKind::Mesh, "ARTIKEL_B_1002");
    article.addNew(NodeKind::Box, "COLBOX");
    article.setPosition(QVector3D(100, -60, 0));
    article.setRollAngle(90);

    // moveTo appends after the group's existing child and keeps local position and roll, so the
    // absolute position becomes (100, -60, 0) + (50, 0, 0) = (150, -60, 0).
    article.moveTo(group);

    EXPECT_EQ(article.parent(), &group);
    EXPECT_EQ(articles.childCount(), 0);
    EXPECT_EQ(childNames(group), QStringList({"ARTIKEL_A_1001", "ARTIKEL_B_1002"}));
    EXPECT_EQ(article.position(), QVector3D(100, -60, 0));
    EXPECT_EQ(article.rollAngle(), 90);
    EXPECT_EQ(article.absolutePosition(), QVector3D(150, -60, 0));
    EXPECT_EQ(article.childCount(), 1); // the subtree travels along
}

TEST(Tree, MoveToRefusesCyclesAndOrphans)
{
    Node root;
    // moveTo throws invalid_argument when the target is the node itself or lies in its subtree,
    // and logic_error for a node without a parent; none of the failed calls changes the tree.
    Node& a = root.addNew(NodeKind::Dummy, "a");
    Node& b = a.addNew(NodeKind::Dummy, "b");
    EXPECT_THROW(a.moveTo(b), std::invalid_argument);
    EXPECT_THROW(a.moveTo(a), std::invalid_argument);
    EXPECT_THROW(root.moveTo(a), std::logic_error);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), &root);
}

TEST(Tree, DeletingANodeDeletesItsSubtree)
{
    Node articles("freeformARTIKEL");
    Node& first = articles.addNew(NodeKind::Mesh, "ARTIKEL_A_1001");
    // The refs are taken before deletion and must turn false when their node goes, whether it is
    // deleted itself or through an ancestor.
    const NodeRef part = first.addNew(NodeKind::Mesh, "K_KORPUS").ref();
    const NodeRef second = articles.addNew(NodeKind::Mesh, "ARTIKEL_B_1002").ref();

    articles.deleteChild(first);
    EXPECT_FALSE(part);
    EXPECT_EQ(articles.childCount(), 1);

    // deleteChildren empties the list and invalidates refs to every former child.
    articles.deleteChildren();
    EXPECT_FALSE(second);
    EXPECT_EQ(articles.childCount(), 0);

    // Deleting a node that is not a child is refused with invalid_argument.
    Node stranger("x");
    EXPECT_THROW(articles.deleteChild(stranger), std::invalid_argument);
}

TEST(Tree, TakenChildSurvivesItsParent)
{
    // takeChild hands the child out as a unique_ptr and clears its parent, so it outlives the
    // destruction of its former parent.
    auto parent = std::make_unique<Node>("p");
    Node& child = parent->addNew(NodeKind::Box, "c");
    std::unique_ptr<Node> taken = parent->takeChild(child);
    parent.reset();
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(taken->name(), "c");
}

TEST(Tree, FindSearchesDescendantsDepthFirst)
{
    // findNode searches depth-first from the scene root, so the text nested under the first
    // article is found before the later, shallower sibling; findChild looks at direct children
    // only.
    Scene scene;
    Node& articles = scene.root().addNew(NodeKind::Mesh, "freeformARTIKEL");
    Node& first = articles.addNew(NodeKind::Mesh, "ARTIKEL_A_1001");
    Node& deepText = first.addNew(NodeKind::FlatText, "neuARTIKELTEXT");
    articles.addNew(NodeKind::FlatText, "neuARTIKELTEXT");

    EXPECT_EQ(scene.findNode("neuARTIKELTEXT"), &deepText);
    EXPECT_EQ(articles.findChild("neuARTIKELTEXT"), articles.child(1));
    EXPECT_EQ(articles.findChild("K_KORPUS"), nullptr);
    EXPECT_EQ(scene.findNode("freeformARTIKEL"), &articles);
    EXPECT_EQ(scene.findNode("nothing"), nullptr);
}

TEST(Tree, VisitorSeesAbsoluteMatricesAndCanPrune)
{
    // Tree: unnamed root, container at x 10 holding an invisible node with a child and a visible
    // node at y 5, then a box after the container.
    Scene scene;
    Node& container = scene.root().addNew(NodeKind::Mesh, "freeformARTIKEL");
    container.setPosition(QVector3D(10, 0, 0));
    Node& hidden = container.addNew(NodeKind::Mesh, "hidden");
    hidden.setVisible(false);
    hidden.addNew(NodeKind::Mesh, "insideHidden");
    Node& shown = container.addNew(NodeKind::Mesh, "shown");
    shown.setPosition(QVector3D(0, 5, 0));
    scene.root().addNew(NodeKind::Box, "after");

    QStringList seen;
    // The callback gets every node with its absolute matrix; SkipChildren prunes insideHidden, and
    // Stop at shown ends the walk, so after is never seen and visit returns false.
    const bool completed = scene.visit([&](Node& node, const QMatrix4x4& absolute) {
        seen << node.name();
        EXPECT_EQ(absolute, node.absoluteMatrix()) << node.name().toStdString();
        if (!node.isVisible())
            return Visit::SkipChildren;
        return node.name() == "shown" ? Visit::Stop : Visit::Continue;
    });
    EXPECT_FALSE(completed);
    // The root has an empty name, so it appears first as "".
    EXPECT_EQ(seen, QStringList({"", "freeformARTIKEL", "hidden", "shown"}));

    seen.clear();
    // visitSubtree starts at the given node itself and returns true because the walk ran to its
    // end.
    EXPECT_TRUE(visitSubtree(hidden, [&](Node& node, const QMatrix4x4& absolute) {
        seen << node.name();
        EXPECT_EQ(absolute, node.absoluteMatrix());
        return Visit::Continue;
    }));
    EXPECT_EQ(seen, QStringList({"hidden", "insideHidden"}));
}

TEST(Tree, CollisionMembershipCopiesByAssignment)
{
    // Assigning one node's behaviour list to another gives an equal list; the check on the second
    // entry shows its first field is the set number.
    BoxNode collision1("collision1");
    collision1.setCollisionBehaviours({{1, CollisionShape::Box, 1}, {3, CollisionShape::Box, 1}});
    BoxNode box("COLBOX");
    box.setCollisionBehaviours(collision1.collisionBehaviours());
    EXPECT_EQ(box.collisionBehaviours(), collision1.collisionBehaviours());
    EXPECT_EQ(box.collisionBehaviours()[1].set, 3);
}
