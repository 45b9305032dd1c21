/*
 * Builds the permanent node tree of the planner's scene and keeps a pointer to each node in
 * planner::FixedNodes, so other code reaches a node through its field rather than by search.
 * buildFixedScene fills the material library first and then runs the builders in a fixed order:
 * room, templates, cameras and lights, projectors, planning helpers, reflections. Later builders
 * read pointers that earlier ones set: cam3D and emitterCAM3D hang under cubeRAUMFIX, the lights
 * are registered with shadowvolumeHAUPT, the emitters are listed on projectedtextureCAM, and the
 * mirrors reflect projectedtextureCAM.
 */
#include "fixed_scene.h"

#include "material_library.h"

#include "engine/nodes.h"
#include "planner/state.h"

namespace duxo::scene {

using namespace engine;

namespace {

QVector4D grey(float level, float alpha = 1.0f)
{
    return {level, level, level, alpha};
}

// The mesh containers and horizontal rectangles face up: direction +Y, up −Z, so a mesh modelled
// with z up stands upright and the room's depth runs along the node's y axis.
void faceUp(Node& node)
{
    node.setDirection({0.0f, 1.0f, 0.0f});
    node.setUp({0.0f, 0.0f, -1.0f});
}

// Centre and size are the box's middle and full extents, so cubeBODEN's centre (250, 125, 250) and
// size (500, 250, 500) span 0 to 500 on x and z and 0 to 250 on y: the room is 500 by 500 and 250
// high.
BoxNode& addBox(Node& parent, const QString& name, const QVector3D& centre, const QVector3D& size)
{
    auto& box = parent.addNew<BoxNode>(name);
    box.setPosition(centre);
    box.setSize(size.x(), size.y(), size.z());
    return box;
}

// A room surface: only the face toward the room is drawn, with a library material.
BoxNode& addRoomBox(Node& parent, const QString& name, const QVector3D& centre, const QVector3D& size,
                    BoxFace face, const QString& material)
{
    BoxNode& box = addBox(parent, name, centre, size);
    // Only the one face named is drawn, so each room box shows a single side.
    box.setFaces(face);
    box.material().libMaterialName = material;
    return box;
}

MeshNode& addContainer(Node& parent, const QString& name)
{
    auto& container = parent.addNew<MeshNode>(name);
    faceUp(container);
    return container;
}

// Article nodes and their textured parts start from a private copy of this.
Material articleTemplateMaterial()
{
    Material m;
    m.front.ambient = grey(0.2941f);
    m.front.diffuse = grey(1.0f);
    m.front.emission = grey(1.0f);
    m.front.specular = grey(1.0f);
    m.back.diffuse = grey(1.0f);
    m.texture.mode = TextureMode::Modulate;
    return m;
}

// cubeBODEN is added straight to the projection group; the other room boxes, the marker and both
// containers go under shadowvolumeHAUPT, which sits inside that group.
void buildRoom(planner::FixedNodes& n, Node& root)
{
    auto& group = root.addNew<ProjectedTexturesNode>(QStringLiteral("projectedtextureCAM"));
    n.projectedtextureCAM = &group;

    n.cubeBODEN = &addRoomBox(group, QStringLiteral("cubeBODEN"), {250, 125, 250}, {500, 250, 500},
                              BoxFace::Bottom, QStringLiteral("matRASTER"));
    // The bottom face of cubeBODEN lies at y = 0; its normals are turned inward, toward the room
    // it is seen from.
    n.cubeBODEN->setNormalsInward(true);
    n.cubeBODEN->setPickable(false);

    auto& shadows = group.addNew<ShadowVolumeNode>(QStringLiteral("shadowvolumeHAUPT"));
    shadows.setDarkening({0.0f, 0.0f, 0.0f, 0.07f});
    n.shadowvolumeHAUPT = &shadows;

    // A box of zero height centred at y = 250 is a flat face at the top of the room.
    n.cubeDECKE = &addRoomBox(shadows, QStringLiteral("cubeDECKE"), {250, 250, 250}, {500, 0, 500}, BoxFace::Top,
                              QStringLiteral("matDECKE"));
    n.cubeDECKE->setNormalsInward(true);
    n.cubeDECKE->setPickable(false);
    // Each wall is 15 thick and centred half a thickness outside the room: x = -7.5 spans -15 to
    // 0, so its Right face lies on x = 0; the right wall at 507.5 puts its Left face on x = 500,
    // and the front and back walls do the same on z.
    n.cubeWANDLINKS = &addRoomBox(shadows, QStringLiteral("cubeWANDLINKS"), {-7.5f, 125, 250}, {15, 250, 500},
                                  BoxFace::Right, QStringLiteral("matWANDLINKSRECHTS"));
    n.cubeWANDLINKS->setPickable(false);
    n.cubeWANDRECHTS = &addRoomBox(shadows, QStringLiteral("cubeWANDRECHTS"), {507.5f, 125, 250}, {15, 250, 500},
                                   BoxFace::Left, QStringLiteral("matWANDLINKSRECHTS"));
    n.cubeWANDVORN = &addRoomBox(shadows, QStringLiteral("cubeWANDVORN"), {250, 125, -7.5f}, {500, 250, 15},
                                 BoxFace::Front, QStringLiteral("matWANDVORNHINTEN"));
    n.cubeWANDHINTEN = &addRoomBox(shadows, QStringLiteral("cubeWANDHINTEN"), {250, 125, 507.5f}, {500, 250, 15},
                                   BoxFace::Back, QStringLiteral("matWANDVORNHINTEN"));

    // Collision memberships: every wall takes part in all three sets; the back wall and the ceiling
    // are tested by their faces in set 3.
    const CollisionBehaviours wall{{1, CollisionShape::Box, 0}, {2, CollisionShape::Box, 0},
                                   {3, CollisionShape::Box, 0}};
    n.cubeWANDVORN->setCollisionBehaviours(wall);
    n.cubeWANDLINKS->setCollisionBehaviours(wall);
    n.cubeWANDRECHTS->setCollisionBehaviours(wall);
    n.cubeWANDHINTEN->setCollisionBehaviours(
        {{1, CollisionShape::Box, 0}, {2, CollisionShape::Box, 0}, {3, CollisionShape::Faces, 0}});
    n.cubeDECKE->setCollisionBehaviours({{3, CollisionShape::Faces, 0}});

    n.cubeUNENDLICH = &addRoomBox(shadows, QStringLiteral("cubeUNENDLICH"), {0, -0.0001f, 0}, {10000, 1, 10000},
                                  BoxFace::Bottom, QStringLiteral("matUNENDLICH"));
    n.cubeUNENDLICH->setVisible(false);
    n.cubeUNENDLICH->setPickable(false);

    // The pivot draws nothing but stays visible: the 3D camera, its light and the camera emitter
    // hang under it.
    n.cubeRAUMFIX = &addBox(shadows, QStringLiteral("cubeRAUMFIX"), {250, 175, 250}, {10, 10, 10});
    n.cubeRAUMFIX->setFaces({});
    // cam3D, lightSPOTCAM and emitterCAM3D hang under the pivot, so they start turned with it.
    n.cubeRAUMFIX->setTurnAngle(45.0f);
    n.cubeRAUMFIX->setPickable(false);

    // No position or size is set for the marker here; its own material is a translucent green,
    // added onto the image and unlit.
    n.MARKER3D = &shadows.addNew<BoxNode>(QStringLiteral("MARKER3D"));
    n.MARKER3D->setVisible(false);
    n.MARKER3D->setPickable(false);
    Material& marker = n.MARKER3D->material().own;
    marker.front.diffuse = {0.0f, 1.0f, 0.0f, 0.2f};
    marker.blending = BlendingMode::Additive;
    marker.unlit = true;

    // Only the article container is given the template material; freeformGROUP is given none here.
    n.freeformARTIKEL = &addContainer(shadows, QStringLiteral("freeformARTIKEL"));
    n.freeformARTIKEL->material().own = articleTemplateMaterial();
    n.freeformGROUP = &addContainer(shadows, QStringLiteral("freeformGROUP"));
}

// These nodes hang directly under the root, outside the projection group and the shadow volume;
// all but freeformSELFILUM are set hidden here.
void buildTemplates(planner::FixedNodes& n, Node& root)
{
    n.freeformSELFILUM = &addContainer(root, QStringLiteral("freeformSELFILUM"));
    n.freeformSELFILUM->material().own.front.diffuse = grey(0.5f);
    n.freeformSELFILUM->material().own.front.emission = grey(0.63f);

    n.glFlatText1 = &root.addNew<FlatTextNode>(QStringLiteral("glFlatText1"));
    n.glFlatText1->setVisible(false);
    n.glFlatText1->setStyle({QStringLiteral("Tahoma"), 9, {0.6471f, 0.1647f, 0.1647f, 1.0f},
                             Qt::AlignLeft | Qt::AlignTop});
    n.glFlatText1->setScale({0.6f, 0.6f, 0.6f});

    n.collision1 = &root.addNew<BoxNode>(QStringLiteral("collision1"));
    n.collision1->setVisible(false);
    // collision1 joins sets 1 and 3 as a box and collision2 joins set 2 as a sphere; the third
    // value is 1 for collision1, where every room surface uses 0.
    n.collision1->setCollisionBehaviours({{1, CollisionShape::Box, 1}, {3, CollisionShape::Box, 1}});
    n.collision2 = &root.addNew<BoxNode>(QStringLiteral("collision2"));
    n.collision2->setVisible(false);
    n.collision2->setCollisionBehaviours({{2, CollisionShape::Sphere, 0}});

    n.OBJEKTSNAP = &root.addNew<BoxNode>(QStringLiteral("OBJEKTSNAP"));
    n.OBJEKTSNAP->setVisible(false);
    FaceColours& red = n.OBJEKTSNAP->material().own.front;
    red.ambient = red.diffuse = red.emission = red.specular = {1.0f, 0.0f, 0.0f, 1.0f};
    red.shininess = 128.0f;
}

// Needs cubeRAUMFIX and shadowvolumeHAUPT from buildRoom: cam3D hangs under the pivot, and all
// three lights are added to the shadow volume's list at the end, once they exist.
void buildCamerasAndLights(planner::FixedNodes& n, Node& root)
{
    n.camAUF = &root.addNew<CameraNode>(QStringLiteral("camAUF"));
    n.camAUF->setStyle(CameraStyle::Orthogonal);
    // The top view looks straight down from 9000 above the room's centre; a depth of view of 10000
    // reaches down to y = -1000, so cubeBODEN at 0 and planeSCHWARZ at -1 both fall inside it.
    n.camAUF->setPosition({250, 9000, 250});
    n.camAUF->setDirection({0, -1, 0});
    n.camAUF->setUp({0, 0, -1});
    n.camAUF->setDepthOfView(10000.0f);
    n.camAUF->setFocalLength(0.16f);

    n.cam3D = &n.cubeRAUMFIX->addNew<CameraNode>(QStringLiteral("cam3D"));
    // As a child of the pivot, the camera sits 250 along the pivot's z axis and keeps aiming at
    // it, so turning the pivot swings it around the point (250, 175, 250).
    n.cam3D->setPosition({0, 0, 250});
    n.cam3D->setTarget(n.cubeRAUMFIX);
    n.cam3D->setFocalLength(80.0f);
    n.cam3D->setDepthOfView(10000.0f);
    n.cam3D->setNearPlaneBias(10.0f);

    n.lightSPOTCAM = &n.cam3D->addNew<LightNode>(QStringLiteral("lightSPOTCAM"));
    n.lightSPOTCAM->setStyle(LightStyle::Spot);
    // Hung under cam3D, the spot moves with the camera at an offset of (-20, 60, 0) from it.
    n.lightSPOTCAM->setPosition({-20, 60, 0});
    n.lightSPOTCAM->setSpotDirection({0.0f, -0.35f, 1.0f});
    n.lightSPOTCAM->setSpotCutOff(30.0f);
    n.lightSPOTCAM->setDiffuse(grey(0.35f));

    n.lightSPOTRAUM = &root.addNew<LightNode>(QStringLiteral("lightSPOTRAUM"));
    n.lightSPOTRAUM->setPosition({250, 250, 250});
    n.lightSPOTRAUM->setDiffuse(grey(0.15f));

    n.sphereSONNE = &root.addNew<SphereNode>(QStringLiteral("sphereSONNE"));
    n.sphereSONNE->setPosition({250, 5000, 250});
    n.sphereSONNE->setRadius(30.0f);
    n.sphereSONNE->setVisible(false);
    n.lightSONNE = &n.sphereSONNE->addNew<LightNode>(QStringLiteral("lightSONNE"));
    n.lightSONNE->setStyle(LightStyle::Spot);
    // The light sits 4780 below the sphere at 5000, so at y = 220, under the ceiling at 250; it
    // points straight down and starts switched off.
    n.lightSONNE->setPosition({0, -4780, 0});
    n.lightSONNE->setSpotDirection({0, -1, 0});
    n.lightSONNE->setSpotCutOff(40.0f);
    n.lightSONNE->setAmbient(grey(0.2f));
    n.lightSONNE->setShining(false);

    for (LightNode* light : {n.lightSONNE, n.lightSPOTRAUM, n.lightSPOTCAM})
        n.shadowvolumeHAUPT->lights().push_back(light);
}

void buildProjectors(planner::FixedNodes& n, Node& root)
{
    // The light spot hangs over the room and projects down onto it.
    n.emitterSPOT = &root.addNew<Node>(QStringLiteral("emitterSPOT"));
    n.emitterSPOT->setPosition({250, 550, 250});
    n.emitterSPOT->setDirection({0, -1, 0});
    n.emitterSPOT->setUp({0, 0, -1});
    n.emitterSPOT->material().own.blending = BlendingMode::Additive;

    // Rides with the 3D camera and projects toward its pivot.
    n.emitterCAM3D = &n.cubeRAUMFIX->addNew<Node>(QStringLiteral("emitterCAM3D"));
    // Relative to the pivot it sits 30 nearer than cam3D (220 against 250 on z) and 20 higher,
    // pointing back along -z.
    n.emitterCAM3D->setPosition({0, 20, 220});
    n.emitterCAM3D->setDirection({0, 0, -1});
    n.emitterCAM3D->material().own.blending = BlendingMode::Additive;

    // Replaces the projection group's emitter list with both emitters, each with two numeric
    // settings; this relies on buildRoom having set projectedtextureCAM.
    n.projectedtextureCAM->emitters() = {{n.emitterSPOT, 80.0f, 1.0f}, {n.emitterCAM3D, 40.0f, 1.5f}};
}

void buildPlanningHelpers(planner::FixedNodes& n, Node& root)
{
    n.planeSCHWARZ = &root.addNew<PlaneNode>(QStringLiteral("planeSCHWARZ"));
    faceUp(*n.planeSCHWARZ);
    n.planeSCHWARZ->setPosition({250, -1, 250});
    n.planeSCHWARZ->setWidth(10000.0f);
    n.planeSCHWARZ->setHeight(10000.0f);
    // Drawn under everything in the planning view; a press on empty floor must reach the rubber band.
    n.planeSCHWARZ->setPickable(false);
    n.planeSCHWARZ->material().own.front.ambient = grey(0.0f);
    n.planeSCHWARZ->material().own.front.diffuse = grey(0.0f);

    n.freeformCameraReset = &root.addNew<MeshNode>(QStringLiteral("freeformCameraReset"));
    n.freeformCameraReset->material().libMaterialName = QStringLiteral("matCAMERARESET");
    n.freeformCameraReset->setPickable(false);

    const TextStyle measure{QStringLiteral("Tahoma"), 9, {0.0f, 0.0f, 1.0f, 1.0f}, Qt::AlignCenter};
    // Each pair holds the address of a FixedNodes field, so the loop stores each new node in its
    // field; both measure texts share the blue, centred style and start hidden.
    for (auto [slot, name] : {std::pair{&n.hudtextX, QStringLiteral("hudtextX")},
                              std::pair{&n.hudtextY, QStringLiteral("hudtextY")}}) {
        *slot = &root.addNew<HudTextNode>(name);
        (*slot)->setStyle(measure);
        (*slot)->setVisible(false);
    }
}

MirrorNode& addMirror(Node& root, Node& reflected, const QString& name, const QVector3D& centre, float width,
                      float height)
{
    auto& mirror = root.addNew<MirrorNode>(name);
    mirror.setPosition(centre);
    mirror.setWidth(width);
    mirror.setHeight(height);
    mirror.setMirrorObject(&reflected);
    // Mostly clear, so that the reflection shows through its surface; light in the fog that
    // blackens everything else, so that a fogged frame shows where the mirror is seen.
    Material& glass = mirror.material().own;
    glass.blending = BlendingMode::Transparency;
    glass.front.diffuse.setW(0.1f);
    glass.ignoresFog = true;
    mirror.setVisible(false);
    return mirror;
}

HudSpriteNode& addOverlay(Node& root, const QString& name, BlendingMode blending)
{
    auto& sprite = root.addNew<HudSpriteNode>(name);
    sprite.material().own.blending = blending;
    sprite.setVisible(false);
    return sprite;
}

// The mirrors reflect projectedtextureCAM, the whole room, but are added to the root, so none lies
// inside the tree it reflects.
void buildReflections(planner::FixedNodes& n, Node& root)
{
    Node& room = *n.projectedtextureCAM;
    // The floor mirror lies 1 above cubeBODEN and is laid flat by faceUp; the two upright mirrors
    // stand 60 in from the front wall and from the left wall, the left one turned 90 degrees.
    n.mirrorBODEN = &addMirror(root, room, QStringLiteral("mirrorBODEN"), {250, 1, 250}, 500, 500);
    faceUp(*n.mirrorBODEN);
    n.mirrorFRONTVORN = &addMirror(root, room, QStringLiteral("mirrorFRONTVORN"), {250, 125, 60}, 500, 250);
    n.mirrorFRONTLINKS = &addMirror(root, room, QStringLiteral("mirrorFRONTLINKS"), {60, 125, 250}, 500, 250);
    n.mirrorFRONTLINKS->setTurnAngle(90.0f);

    n.hudSOFTSHADOW = &addOverlay(root, QStringLiteral("hudSOFTSHADOW"), BlendingMode::Modulate);
    n.hudBODENREF = &addOverlay(root, QStringLiteral("hudBODENREF"), BlendingMode::Additive);
    n.hudFRONTREF = &addOverlay(root, QStringLiteral("hudFRONTREF"), BlendingMode::Additive);
    // Only the two reflection overlays get a white that is unlit and ignores fog, at alpha 0.5 and
    // 0.4; hudSOFTSHADOW keeps only its Modulate blending.
    for (auto [sprite, alpha] : {std::pair{n.hudBODENREF, 0.5f}, std::pair{n.hudFRONTREF, 0.4f}}) {
        sprite->material().own.front.diffuse = grey(1.0f, alpha);
        sprite->material().own.unlit = true;
        sprite->material().own.ignoresFog = true;
    }
}

} // namespace

void buildFixedScene(planner::Planner& p)
{
    buildMaterialLibrary(p.scene.materials());
    Node& root = p.scene.root();
    buildRoom(p.nodes, root);
    buildTemplates(p.nodes, root);
    buildCamerasAndLights(p.nodes, root);
    buildProjectors(p.nodes, root);
    buildPlanningHelpers(p.nodes, root);
    buildReflections(p.nodes, root);
}

} // namespace duxo::scene
