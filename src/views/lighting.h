#pragma once

#include <QString>

#include <initializer_list>

namespace duxo::engine {
class LightNode;
class Node;
} // namespace duxo::engine

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The darkening alpha of the hard shadows in the working 3D view and after every preset.
inline constexpr float kWorkingDarkening = 0.07f;

// The emission of the wall materials `matWANDLINKSRECHTS` and `matWANDVORNHINTEN`, a grey level.
void setWallEmission(planner::Planner& p, float grey);

// The lights whose shadows the shadow volume `shadowvolumeHAUPT` casts, and the alpha of its black
// darkening.
void castShadowsOf(planner::Planner& p, std::initializer_list<engine::LightNode*> lights);
void setShadowDarkening(planner::Planner& p, float alpha);
// Hard shadows on or off.
void setHardShadows(planner::Planner& p, bool on);

// The working light of the 3D view: walls glowing grey 0.1, hard shadows of the room light and the
// camera light darkened by 0.07, shadow volume on.
void roomLighting(planner::Planner& p);

// Gives a projector the TEXTURE record with that IDENT as its picture.
void loadEmitterPicture(planner::Planner& p, engine::Node& emitter, const QString& ident);
// The working pictures of both projectors ("emitterSPOT", "emitterCAM3D"), both shown.
void showWorkingEmitters(planner::Planner& p);
// The vertical field of view of the projector riding with the 3D camera, `emitterCAM3D`.
void setCameraEmitterFieldOfView(planner::Planner& p, float degrees);

// Hides the reflection overlays of the lighting presets, `hudBODENREF` (floor) and `hudFRONTREF`
// (fronts).
void hideReflections(planner::Planner& p);

} // namespace duxo::views
