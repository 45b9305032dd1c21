/*
 * Tests the geometry of scene nodes: how mesh and shape nodes compute their local bounding
 * extents, how a mesh node's revision moves on every change, and how a mesh shared between nodes
 * is copied only for the node that edits it. Extents are checked in node coordinates, so the scale
 * set on a node never shows in them.
 */
#include "engine/nodes.h"

#include <gtest/gtest.h>

using namespace duxo::engine;

namespace {

// Builds a test object from a name, its vertex list and its visibility, which defaults to shown.
MeshObject object(const QString& name, std::vector<QVector3D> vertices, bool visible = true)
{
    MeshObject o;
    o.name = name;
    o.vertices = std::move(vertices);
    o.visible = visible;
    return o;
}

} // namespace

// Hidden objects still count towards the node's extents, and an object without vertices adds
// nothing. The union here takes min (-1, -3, -1) from the hidden F_TUMASS and max (100, 0, 100)
// from both, so the size is (101, 3, 101).
TEST(Geometry, MeshExtentsCountHiddenObjects)
{
    MeshNode part("F_TU1");
    part.setScale(QVector3D(2, 2, 2)); // extents are in the node's own coordinates
    part.setMesh({object("F_TUFRONT", {{0, -2, 0}, {60, 0, 70}}),
                  object("F_TUMASS", {{-1, -3, -1}, {100, 0, 100}}, false),
                  object("EMPTY", {})});

    const Extents all = part.localExtents();
    EXPECT_EQ(all.min, QVector3D(-1, -3, -1));
    EXPECT_EQ(all.max, QVector3D(100, 0, 100));
    EXPECT_EQ(all.size(), QVector3D(101, 3, 101));

    const int front = part.indexOfObject("F_TUFRONT");
    EXPECT_EQ(front, 0);
    // F_TUFRONT alone spans (0, -2, 0) to (60, 0, 70), so its size is (60, 2, 70).
    EXPECT_EQ(part.objectExtents(front).size(), QVector3D(60, 2, 70));
    EXPECT_TRUE(part.objectExtents(part.indexOfObject("EMPTY")).empty);
    // An index past the three objects gives empty extents rather than failing, as does a name that
    // is not found.
    EXPECT_TRUE(part.objectExtents(7).empty);
    EXPECT_EQ(part.indexOfObject("nothing"), -1);
    EXPECT_TRUE(MeshNode().localExtents().empty);
}

// Code that caches derived data compares revisions, so both replacing the mesh and editing it
// through editMesh must give a new value.
TEST(Geometry, EveryMeshChangeMovesTheRevision)
{
    MeshNode part;
    const auto start = part.revision();
    part.setMesh({object("A", {{0, 0, 0}})});
    const auto replaced = part.revision();
    EXPECT_NE(replaced, start);
    part.editMesh()[0].visible = false;
    EXPECT_NE(part.revision(), replaced);
    EXPECT_FALSE(part.mesh()[0].visible);
}

TEST(Geometry, ShapesAreCentredOnTheirOrigin)
{
    BoxNode box;
    box.setSize(59.7f, 79.7f, 55.7f); // width x, height y, depth z
    EXPECT_EQ(box.localExtents().min, QVector3D(-29.85f, -39.85f, -27.85f));
    EXPECT_EQ(box.localExtents().size(), QVector3D(59.7f, 79.7f, 55.7f));
    EXPECT_EQ(box.faces(), kAllBoxFaces);

    CylinderNode pole;
    pole.setRadius(2);
    pole.setHeight(2000);
    pole.setSlices(4);
    pole.setStacks(1);
    // Slices and stacks do not change the extents; the 2000 cm height is split as ±1000 around the
    // origin.
    EXPECT_EQ(pole.localExtents().min, QVector3D(-2, -1000, -2));
    EXPECT_EQ(pole.localExtents().max, QVector3D(2, 1000, 2));

    CylinderNode cone;
    cone.setTopRadius(1);
    cone.setBottomRadius(3);
    // A cone is as wide as its larger radius: bottom radius 3 gives 6 in x and z. Its height stays
    // at the default, 1.
    EXPECT_EQ(cone.localExtents().size(), QVector3D(6, 1, 6));

    MirrorNode mirror;
    mirror.setWidth(500);
    mirror.setHeight(250);
    // A mirror is flat, so its depth in z is zero.
    EXPECT_EQ(mirror.localExtents().size(), QVector3D(500, 250, 0));

    SphereNode sphere;
    sphere.setRadius(4);
    EXPECT_EQ(sphere.localExtents().max, QVector3D(4, 4, 4));
    EXPECT_TRUE(Node().localExtents().empty);
}

// Default extents are empty with zero size. Adding empty extents keeps them empty, and a single
// point gives zero size because min equals max.
TEST(Geometry, ExtentsGrowFromEmpty)
{
    Extents e;
    EXPECT_EQ(e.size(), QVector3D());
    e.add(Extents());
    EXPECT_TRUE(e.empty);
    e.add(QVector3D(3, -1, 2));
    EXPECT_EQ(e.size(), QVector3D());
    e.add(QVector3D(-1, 4, 2));
    EXPECT_EQ(e.min, QVector3D(-1, -1, 2));
    EXPECT_EQ(e.max, QVector3D(3, 4, 2));
    // The centre is the midpoint of min and max: ((-1 + 3) / 2, (-1 + 4) / 2, 2) = (1, 1.5, 2).
    EXPECT_EQ(e.centre(), QVector3D(1, 1.5f, 2));
}

// Siblings hold one parsed mesh; the node that changes it gets its own copy and the others keep theirs.
TEST(Geometry, ASharedMeshIsCopiedForTheNodeThatChangesIt)
{
    using namespace duxo::engine;
    const auto shared = std::make_shared<const MeshData>(MeshData{boxObject("K_KORPUS", {0, 0, 0}, {1, 1, 1})});
    MeshNode first("A");
    MeshNode second("B");
    first.setMesh(shared);
    second.setMesh(shared);
    // Both nodes point at the same MeshData, so loading a mesh once costs no copy per node.
    EXPECT_EQ(&first.mesh(), &second.mesh());

    const std::uint64_t before = first.revision();
    // Editing the shared mesh first makes a private copy for this node and moves its revision.
    first.editMesh().front().vertices.front() = QVector3D(-5, 0, 0);
    EXPECT_GT(first.revision(), before);
    EXPECT_NE(&first.mesh(), &second.mesh());
    EXPECT_EQ(first.localExtents().min.x(), -5.0f);
    EXPECT_EQ(second.localExtents().min.x(), 0.0f);
    // The parsed data itself stays untouched, so later nodes given the same pointer still get the
    // stored mesh.
    EXPECT_EQ(shared->front().vertices.front(), QVector3D(0, 0, 0));
    // Its own copy is changed in place from then on.
    const MeshData* own = &first.mesh();
    first.editMesh().front().visible = false;
    EXPECT_EQ(&first.mesh(), own);
}
