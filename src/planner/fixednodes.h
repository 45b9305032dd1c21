/*
 * Names the engine's node classes and lists, by the names the logic uses, the long-lived nodes of
 * the scene as non-owning pointers.
 */
#pragma once

namespace duxo::engine {
// Declaring the classes is enough because the struct only holds pointers to them, so this header
// does not need the engine's node headers.
class Node;
class MeshNode;
class BoxNode;
class CylinderNode;
class PlaneNode;
class SphereNode;
class FlatTextNode;
class CameraNode;
class LightNode;
class MirrorNode;
class HudSpriteNode;
class HudTextNode;
class ProjectedTexturesNode;
class ShadowVolumeNode;
} // namespace duxo::engine

namespace duxo::planner {

// The nodes that exist from start-up to exit, by the names the logic addresses them with. The scene
// owns them; these are plain pointers into it, filled when the scene is built.
struct FixedNodes {
    // Every pointer starts null and stays null until the scene is built, so code that can run
    // earlier, or in tests without a scene, has to check before dereferencing.
    engine::ProjectedTexturesNode* projectedtextureCAM = nullptr;
    // These two are held only as the base Node type, so callers see only Node's interface.
    engine::Node* emitterSPOT = nullptr;
    engine::Node* emitterCAM3D = nullptr;
    engine::BoxNode* cubeBODEN = nullptr;
    engine::ShadowVolumeNode* shadowvolumeHAUPT = nullptr;
    engine::BoxNode* cubeDECKE = nullptr;
    engine::BoxNode* cubeWANDLINKS = nullptr;
    engine::BoxNode* cubeWANDRECHTS = nullptr;
    engine::BoxNode* cubeWANDVORN = nullptr;
    engine::BoxNode* cubeWANDHINTEN = nullptr;
    engine::BoxNode* cubeUNENDLICH = nullptr;
    engine::BoxNode* cubeRAUMFIX = nullptr;
    engine::BoxNode* MARKER3D = nullptr;
    engine::MeshNode* freeformARTIKEL = nullptr;
    engine::MeshNode* freeformGROUP = nullptr;
    engine::MeshNode* freeformSELFILUM = nullptr;
    engine::MeshNode* freeformCameraReset = nullptr;
    engine::FlatTextNode* glFlatText1 = nullptr;
    engine::BoxNode* collision1 = nullptr;
    engine::BoxNode* collision2 = nullptr;
    engine::BoxNode* OBJEKTSNAP = nullptr;
    // Either camera can become Planner::currentCamera, the one the viewer draws through.
    engine::CameraNode* camAUF = nullptr;
    engine::CameraNode* cam3D = nullptr;
    engine::LightNode* lightSONNE = nullptr;
    engine::LightNode* lightSPOTRAUM = nullptr;
    engine::LightNode* lightSPOTCAM = nullptr;
    engine::PlaneNode* planeSCHWARZ = nullptr;
    engine::SphereNode* sphereSONNE = nullptr;
    engine::MirrorNode* mirrorBODEN = nullptr;
    engine::MirrorNode* mirrorFRONTVORN = nullptr;
    engine::MirrorNode* mirrorFRONTLINKS = nullptr;
    // The installed CREATESOFTSHADOW routine gives this sprite its blurred shadow picture; until
    // that routine exists the sprite gets none.
    engine::HudSpriteNode* hudSOFTSHADOW = nullptr;
    engine::HudSpriteNode* hudBODENREF = nullptr;
    engine::HudSpriteNode* hudFRONTREF = nullptr;
    engine::HudTextNode* hudtextX = nullptr;
    engine::HudTextNode* hudtextY = nullptr;
};

} // namespace duxo::planner
