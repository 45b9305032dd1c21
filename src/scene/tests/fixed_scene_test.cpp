/*
 * Checks that the scene built by test::ScenePlanner matches one fixed layout. It covers each named
 * node's kind, parent and position, the room boxes' sizes, faces, materials and pickability, and
 * the collision memberships. It also covers the axis swap of the mesh containers, camera and light
 * settings, and which mirrors and overlays start hidden. Every test reaches nodes in two ways:
 * node() searches the scene by name, and n aliases the planner's FixedNodes pointers, so both the
 * scene graph and the pointers the logic holds are tested. Expected values sit in inline tables,
 * and vectors are compared per component with an absolute tolerance.
 */
#include "scene_fixture.h"

#include <QSet>

namespace duxo::scene {
namespace {

using namespace engine;

// Absolute tolerance for each vector component, applied the same way to small offsets and to large
// coordinates such as 9000 or -4780.
constexpr float kEps = 1e-3f;

// Checks the three components separately and appends what to each failure, so a failing row names
// its node and axis.
void expectNear(const QVector3D& actual, const QVector3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), kEps) << what;
    EXPECT_NEAR(actual.y(), expected.y(), kEps) << what;
    EXPECT_NEAR(actual.z(), expected.z(), kEps) << what;
}

// Google Test builds a new fixture for each test, so every test starts from a freshly built scene
// and no test sees another's changes.
class FixedScene : public ::testing::Test {
protected:
    test::ScenePlanner s;
    // n is bound to a member of s, which works only because s is declared first and so is
    // constructed first.
    planner::FixedNodes& n = s.p.nodes;
    // Looks a node up by its Latin-1 name in the scene; callers assert the result is non-null
    // before they use it.
    Node* node(const char* name) { return s.p.scene.findNode(QString::fromLatin1(name)); }
};

TEST_F(FixedScene, EveryNodeHasItsKindParentAndPlace)
{
    const struct {
        const char* name;
        NodeKind kind;
        const char* parent; // "" for the scene root
        QVector3D position;
    } table[] = {
        {"projectedtextureCAM", NodeKind::ProjectedTextures, "", {0, 0, 0}},
        {"cubeBODEN", NodeKind::Box, "projectedtextureCAM", {250, 125, 250}},
        {"shadowvolumeHAUPT", NodeKind::ShadowVolume, "projectedtextureCAM", {0, 0, 0}},
        {"cubeDECKE", NodeKind::Box, "shadowvolumeHAUPT", {250, 250, 250}},
        {"cubeWANDLINKS", NodeKind::Box, "shadowvolumeHAUPT", {-7.5f, 125, 250}},
        {"cubeWANDRECHTS", NodeKind::Box, "shadowvolumeHAUPT", {507.5f, 125, 250}},
        {"cubeWANDVORN", NodeKind::Box, "shadowvolumeHAUPT", {250, 125, -7.5f}},
        {"cubeWANDHINTEN", NodeKind::Box, "shadowvolumeHAUPT", {250, 125, 507.5f}},
        {"cubeUNENDLICH", NodeKind::Box, "shadowvolumeHAUPT", {0, -0.0001f, 0}},
        {"cubeRAUMFIX", NodeKind::Box, "shadowvolumeHAUPT", {250, 175, 250}},
        {"MARKER3D", NodeKind::Box, "shadowvolumeHAUPT", {0, 0, 0}},
        {"freeformARTIKEL", NodeKind::Mesh, "shadowvolumeHAUPT", {0, 0, 0}},
        {"freeformGROUP", NodeKind::Mesh, "shadowvolumeHAUPT", {0, 0, 0}},
        {"freeformSELFILUM", NodeKind::Mesh, "", {0, 0, 0}},
        {"glFlatText1", NodeKind::FlatText, "", {0, 0, 0}},
        {"collision1", NodeKind::Box, "", {0, 0, 0}},
        {"collision2", NodeKind::Box, "", {0, 0, 0}},
        {"OBJEKTSNAP", NodeKind::Box, "", {0, 0, 0}},
        {"camAUF", NodeKind::Camera, "", {250, 9000, 250}},
        {"cam3D", NodeKind::Camera, "cubeRAUMFIX", {0, 0, 250}},
        {"lightSPOTCAM", NodeKind::Light, "cam3D", {-20, 60, 0}},
        {"lightSPOTRAUM", NodeKind::Light, "", {250, 250, 250}},
        {"sphereSONNE", NodeKind::Sphere, "", {250, 5000, 250}},
        {"lightSONNE", NodeKind::Light, "sphereSONNE", {0, -4780, 0}},
        {"emitterSPOT", NodeKind::Dummy, "", {250, 550, 250}},
        {"emitterCAM3D", NodeKind::Dummy, "cubeRAUMFIX", {0, 20, 220}},
        {"planeSCHWARZ", NodeKind::Plane, "", {250, -1, 250}},
        {"freeformCameraReset", NodeKind::Mesh, "", {0, 0, 0}},
        {"mirrorBODEN", NodeKind::Mirror, "", {250, 1, 250}},
        {"mirrorFRONTVORN", NodeKind::Mirror, "", {250, 125, 60}},
        {"mirrorFRONTLINKS", NodeKind::Mirror, "", {60, 125, 250}},
        {"hudSOFTSHADOW", NodeKind::HudSprite, "", {0, 0, 0}},
        {"hudBODENREF", NodeKind::HudSprite, "", {0, 0, 0}},
        {"hudFRONTREF", NodeKind::HudSprite, "", {0, 0, 0}},
        {"hudtextX", NodeKind::HudText, "", {0, 0, 0}},
        {"hudtextY", NodeKind::HudText, "", {0, 0, 0}},
    };
    QSet<QString> names;
    for (const auto& row : table) {
        const Node* found = node(row.name);
        // ASSERT rather than EXPECT ends the test at the first missing node, so the dereferences
        // below never see null.
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->kind(), row.kind) << row.name;
        EXPECT_EQ(found->parent()->name(), QString::fromLatin1(row.parent)) << row.name;
        expectNear(found->position(), row.position, row.name);
        names.insert(found->name());
    }
    // With all 36 rows distinct, the set must also hold 36 names.
    EXPECT_EQ(names.size(), int(std::size(table))) << "every name once";

    // The pointers the logic uses are those nodes.
    const std::pair<const Node*, const char*> pointers[] = {
        {n.cubeBODEN, "cubeBODEN"}, {n.cubeWANDHINTEN, "cubeWANDHINTEN"}, {n.freeformARTIKEL, "freeformARTIKEL"},
        {n.cam3D, "cam3D"},         {n.emitterCAM3D, "emitterCAM3D"},     {n.hudtextY, "hudtextY"},
        {n.mirrorFRONTLINKS, "mirrorFRONTLINKS"}, {n.lightSONNE, "lightSONNE"}, {n.OBJEKTSNAP, "OBJEKTSNAP"},
    };
    // Compares pointer identity, not just names, so a FixedNodes field pointing at a different
    // node with the same name would still fail.
    for (const auto& [pointer, name] : pointers)
        EXPECT_EQ(pointer, node(name)) << name;
}

// Each room box draws only the single face listed in its row, plus the size, linked material and
// pickability checks below.
TEST_F(FixedScene, RoomSurfacesDrawOnlyTheFaceTowardTheRoom)
{
    const struct {
        BoxNode* box;
        QVector3D size;
        BoxFaces faces;
        const char* material;
        bool pickable;
    } rows[] = {
        {n.cubeBODEN, {500, 250, 500}, BoxFace::Bottom, "matRASTER", false},
        {n.cubeDECKE, {500, 0, 500}, BoxFace::Top, "matDECKE", false},
        {n.cubeWANDLINKS, {15, 250, 500}, BoxFace::Right, "matWANDLINKSRECHTS", false},
        {n.cubeWANDRECHTS, {15, 250, 500}, BoxFace::Left, "matWANDLINKSRECHTS", true},
        {n.cubeWANDVORN, {500, 250, 15}, BoxFace::Front, "matWANDVORNHINTEN", true},
        {n.cubeWANDHINTEN, {500, 250, 15}, BoxFace::Back, "matWANDVORNHINTEN", true},
        {n.cubeUNENDLICH, {10000, 1, 10000}, BoxFace::Bottom, "matUNENDLICH", false},
    };
    for (const auto& row : rows) {
        const QString name = row.box->name();
        // Width, height and depth are packed into one vector so the tolerant comparison and the
        // node name apply to the size.
        expectNear({row.box->width(), row.box->height(), row.box->depth()}, row.size, qPrintable(name));
        EXPECT_EQ(row.box->faces(), row.faces) << qPrintable(name);
        EXPECT_EQ(row.box->material().libMaterialName, QString::fromLatin1(row.material)) << qPrintable(name);
        EXPECT_EQ(row.box->isPickable(), row.pickable) << qPrintable(name);
        // The material exists in the library the nodes link to.
        EXPECT_NE(s.p.scene.materials().find(row.box->material().libMaterialName), nullptr);
    }
    EXPECT_TRUE(n.cubeBODEN->normalsInward());
    EXPECT_TRUE(n.cubeDECKE->normalsInward());
    EXPECT_FALSE(n.cubeUNENDLICH->isVisible());
    // The inner faces of the walls lie on the room's boundary.
    EXPECT_FLOAT_EQ(n.cubeWANDLINKS->position().x() + n.cubeWANDLINKS->width() / 2, 0.0f);
    // cubeWANDHINTEN sits at z = 507.5 with depth 15, so its front face lies at 507.5 - 7.5 = 500.
    EXPECT_FLOAT_EQ(n.cubeWANDHINTEN->position().z() - n.cubeWANDHINTEN->depth() / 2, 500.0f);
}

TEST_F(FixedScene, WallsCeilingAndTemplatesCarryTheirCollisionMemberships)
{
    // Each behaviour is built from three values; the wall list is compared as a whole, so order
    // and count both matter.
    const CollisionBehaviour box1{1, CollisionShape::Box, 0}, box2{2, CollisionShape::Box, 0};
    const CollisionBehaviours wall{box1, box2, {3, CollisionShape::Box, 0}};
    EXPECT_EQ(n.cubeWANDVORN->collisionBehaviours(), wall);
    EXPECT_EQ(n.cubeWANDLINKS->collisionBehaviours(), wall);
    EXPECT_EQ(n.cubeWANDRECHTS->collisionBehaviours(), wall);
    // The back wall matches the other walls except that its third entry uses CollisionShape::Faces
    // instead of Box.
    EXPECT_EQ(n.cubeWANDHINTEN->collisionBehaviours(),
              (CollisionBehaviours{box1, box2, {3, CollisionShape::Faces, 0}}));
    EXPECT_EQ(n.cubeDECKE->collisionBehaviours(), (CollisionBehaviours{{3, CollisionShape::Faces, 0}}));
    EXPECT_TRUE(n.cubeBODEN->collisionBehaviours().empty());

    EXPECT_EQ(n.collision1->collisionBehaviours(),
              (CollisionBehaviours{{1, CollisionShape::Box, 1}, {3, CollisionShape::Box, 1}}));
    EXPECT_EQ(n.collision2->collisionBehaviours(), (CollisionBehaviours{{2, CollisionShape::Sphere, 0}}));
    // Every element is cast to Node* so the braced list has a single element type.
    for (const Node* hidden : {static_cast<Node*>(n.collision1), static_cast<Node*>(n.collision2),
                               static_cast<Node*>(n.OBJEKTSNAP), static_cast<Node*>(n.glFlatText1)})
        EXPECT_FALSE(hidden->isVisible()) << qPrintable(hidden->name());

    // Reads the node's own material rather than a linked library entry.
    const FaceColours& snap = n.OBJEKTSNAP->material().own.front;
    EXPECT_EQ(snap.diffuse, QVector4D(1, 0, 0, 1));
    EXPECT_EQ(snap.emission, QVector4D(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(snap.shininess, 128.0f);
}

TEST_F(FixedScene, ArticleSpaceStandsMeshesUpright)
{
    // An article-space point (a, b, c) is the room point (a, c, −b) in all three containers.
    for (const MeshNode* container : {n.freeformARTIKEL, n.freeformGROUP, n.freeformSELFILUM}) {
        const QString name = container->name();
        // The sample point has distinct, non-zero components, so a swapped axis or a missing sign
        // change shows up in the result (100, 85, 60).
        expectNear(container->localToAbsolute({100, -60, 85}), {100, 85, 60}, qPrintable(name));
    }
    const Material& m = n.freeformARTIKEL->material().own;
    // isLinked() is false, so the colours below come from the node's own material.
    EXPECT_FALSE(n.freeformARTIKEL->material().isLinked());
    EXPECT_EQ(m.front.ambient, QVector4D(0.2941f, 0.2941f, 0.2941f, 1));
    EXPECT_EQ(m.front.diffuse, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(m.front.emission, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(m.front.specular, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(m.back.diffuse, QVector4D(1, 1, 1, 1));
    EXPECT_TRUE(m.texture.enabled);
    EXPECT_EQ(m.texture.mode, TextureMode::Modulate);

    const TextStyle& label = n.glFlatText1->style();
    EXPECT_EQ(label.fontFamily, "Tahoma");
    EXPECT_EQ(label.pixelSize, 9);
    EXPECT_EQ(label.colour, QVector4D(0.6471f, 0.1647f, 0.1647f, 1));
    EXPECT_EQ(n.glFlatText1->scale(), QVector3D(0.6f, 0.6f, 0.6f));
}

TEST_F(FixedScene, PlanningCameraLooksDownAndTheThreeDCameraAtItsPivot)
{
    EXPECT_EQ(n.camAUF->style(), CameraStyle::Orthogonal);
    // camAUF looks straight down -Y with up along -Z.
    expectNear(n.camAUF->absoluteDirection(), {0, -1, 0}, "camAUF direction");
    expectNear(n.camAUF->absoluteUp(), {0, 0, -1}, "camAUF up");
    EXPECT_FLOAT_EQ(n.camAUF->depthOfView(), 10000.0f);
    EXPECT_FLOAT_EQ(n.camAUF->focalLength(), 0.16f);
    // Room X runs to the right of the planning picture and the front wall is at its top edge.
    const ProjectedPoint left = project(*n.camAUF, 800, 600, {100, 0, 250});
    const ProjectedPoint right = project(*n.camAUF, 800, 600, {400, 0, 250});
    const ProjectedPoint front = project(*n.camAUF, 800, 600, {250, 0, 0});
    EXPECT_LT(left.pixel.x(), right.pixel.x());
    // Because up is -Z, smaller room z moves toward the top, so the front point at z = 0 must lie
    // above the centre row, 300 = 600 / 2.
    EXPECT_LT(front.pixel.y(), 300.0);

    EXPECT_EQ(n.cam3D->style(), CameraStyle::Perspective);
    EXPECT_EQ(n.cam3D->target(), n.cubeRAUMFIX);
    EXPECT_FLOAT_EQ(n.cam3D->focalLength(), 80.0f);
    EXPECT_FLOAT_EQ(n.cam3D->depthOfView(), 10000.0f);
    EXPECT_FLOAT_EQ(n.cam3D->nearPlaneBias(), 10.0f);
    EXPECT_FLOAT_EQ(n.cam3D->distanceToTarget(), 250.0f);
    // The expected view direction is the normalised vector from the camera's absolute position to
    // its pivot's.
    const QVector3D toPivot = (n.cubeRAUMFIX->absolutePosition() - n.cam3D->absolutePosition()).normalized();
    expectNear(n.cam3D->absoluteDirection(), toPivot, "cam3D looks at its pivot");
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->turnAngle(), 45.0f);
    EXPECT_FALSE(n.cubeRAUMFIX->isPickable());
    // An empty face set means cubeRAUMFIX draws nothing, while it stays visible for the nodes
    // below it.
    EXPECT_TRUE(n.cubeRAUMFIX->faces() == BoxFaces());
    EXPECT_TRUE(n.cubeRAUMFIX->isVisible()) << "the camera and its emitter hang under it";

    EXPECT_EQ(n.lightSPOTCAM->style(), LightStyle::Spot);
    EXPECT_FLOAT_EQ(n.lightSPOTCAM->spotCutOff(), 30.0f);
    EXPECT_EQ(n.lightSPOTCAM->diffuse(), QVector4D(0.35f, 0.35f, 0.35f, 1));
    EXPECT_FALSE(n.lightSONNE->isShining());
    EXPECT_FALSE(n.sphereSONNE->isVisible());
    EXPECT_FALSE(n.shadowvolumeHAUPT->isActive());
    // The shadow volume is inactive but still holds its lights.
    EXPECT_EQ(n.shadowvolumeHAUPT->lights().size(), 3u);
}

TEST_F(FixedScene, ReflectionsAndOverlaysStartHidden)
{
    // Each node is cast to Node* so the mixed node types share one list.
    for (const Node* hidden :
         {static_cast<Node*>(n.mirrorBODEN), static_cast<Node*>(n.mirrorFRONTVORN), static_cast<Node*>(n.mirrorFRONTLINKS),
          static_cast<Node*>(n.hudSOFTSHADOW), static_cast<Node*>(n.hudBODENREF), static_cast<Node*>(n.hudFRONTREF),
          static_cast<Node*>(n.hudtextX), static_cast<Node*>(n.hudtextY), static_cast<Node*>(n.MARKER3D)})
        EXPECT_FALSE(hidden->isVisible()) << qPrintable(hidden->name());
    // Every mirror must reference projectedtextureCAM as its mirror object.
    for (const MirrorNode* mirror : {n.mirrorBODEN, n.mirrorFRONTVORN, n.mirrorFRONTLINKS})
        EXPECT_EQ(mirror->mirrorObject(), n.projectedtextureCAM);
    // The floor mirror lies flat, the side mirror faces into the room from the left.
    expectNear(n.mirrorBODEN->absoluteDirection(), {0, 1, 0}, "mirrorBODEN");
    expectNear(n.mirrorFRONTLINKS->absoluteDirection(), {1, 0, 0}, "mirrorFRONTLINKS");
    EXPECT_EQ(n.hudSOFTSHADOW->material().own.blending, BlendingMode::Modulate);
    EXPECT_EQ(n.hudBODENREF->material().own.front.diffuse, QVector4D(1, 1, 1, 0.5f));
    EXPECT_EQ(n.hudFRONTREF->material().own.front.diffuse, QVector4D(1, 1, 1, 0.4f));
    EXPECT_TRUE(n.planeSCHWARZ->isVisible()) << "start-up ends in the planning view";
    EXPECT_EQ(n.freeformCameraReset->material().libMaterialName, "matCAMERARESET");
    EXPECT_FALSE(n.freeformCameraReset->isPickable());

    // Emitter order matters: index 0 is expected to be emitterSPOT and index 1 emitterCAM3D.
    const auto& emitters = n.projectedtextureCAM->emitters();
    // ASSERT guards the indexed reads below against a shorter list.
    ASSERT_EQ(emitters.size(), 2u);
    EXPECT_EQ(emitters[0].node.get(), n.emitterSPOT);
    EXPECT_FLOAT_EQ(emitters[0].fieldOfView, 80.0f);
    EXPECT_EQ(emitters[1].node.get(), n.emitterCAM3D);
    EXPECT_FLOAT_EQ(emitters[1].fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(emitters[1].aspect, 1.5f);
}

} // namespace
} // namespace duxo::scene
