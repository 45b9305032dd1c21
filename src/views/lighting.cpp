/*
 * Sets the parts of the 3D view's light on the planner's fixed scene nodes: the wall glow, which
 * lights the main shadow volume casts shadows from, how dark those shadows are and whether they
 * are on, the projector pictures and field of view, and the reflection overlays. roomLighting
 * calls four of these setters in a row to give the working look. The setters keep no state of
 * their own, so each can be called alone.
 */
#include "lighting.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/material_library.h"

namespace duxo::views {

void setWallEmission(planner::Planner& p, float grey)
{
    // A wall material that the library does not hold is skipped, so a scene that lacks one of the
    // two walls still gives the glow to the other.
    for (const char* name : {"matWANDLINKSRECHTS", "matWANDVORNHINTEN"}) {
        if (engine::Material* wall = p.scene.materials().find(QLatin1StringView(name)))
            wall->front.emission = {grey, grey, grey, 1.0f};
    }
}

void castShadowsOf(planner::Planner& p, std::initializer_list<engine::LightNode*> lights)
{
    std::vector<engine::NodeRef>& casting = p.nodes.shadowvolumeHAUPT->lights();
    // The list is cleared first, so it ends up holding exactly the lights passed in, and an empty
    // list leaves the volume casting no shadows.
    casting.clear();
    for (engine::LightNode* light : lights)
        casting.emplace_back(light);
}

void setShadowDarkening(planner::Planner& p, float alpha)
{
    p.nodes.shadowvolumeHAUPT->setDarkening({0.0f, 0.0f, 0.0f, alpha});
}

void setHardShadows(planner::Planner& p, bool on)
{
    p.nodes.shadowvolumeHAUPT->setActive(on);
}

void roomLighting(planner::Planner& p)
{
    setWallEmission(p, 0.1f);
    castShadowsOf(p, {p.nodes.lightSPOTRAUM, p.nodes.lightSPOTCAM});
    setShadowDarkening(p, kWorkingDarkening);
    setHardShadows(p, true);
}

void loadEmitterPicture(planner::Planner& p, engine::Node& emitter, const QString& ident)
{
    scene::loadFixedTexture(p, ident, emitter.material().own);
}

void showWorkingEmitters(planner::Planner& p)
{
    for (engine::Node* emitter : {p.nodes.emitterSPOT, p.nodes.emitterCAM3D}) {
        loadEmitterPicture(p, *emitter, emitter->name());
        emitter->setVisible(true);
    }
}

void setCameraEmitterFieldOfView(planner::Planner& p, float degrees)
{
    for (engine::TextureEmitter& emitter : p.nodes.projectedtextureCAM->emitters()) {
        if (emitter.node.get() == p.nodes.emitterCAM3D)
            emitter.fieldOfView = degrees;
    }
}

void hideReflections(planner::Planner& p)
{
    p.nodes.hudBODENREF->setVisible(false);
    p.nodes.hudFRONTREF->setVisible(false);
}

} // namespace duxo::views
