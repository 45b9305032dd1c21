/*
 * Switches the planner between the 3D photo view, the plain working 3D look after a preset, and a
 * shadow-free state while things move. PHOTOMODUS builds the whole view in a fixed order: it
 * applies the fittings, moves the windows, then sets the night pictures, lighting and projectors,
 * and renders last. PLANUNGSMODUS3D undoes a preset by rerunning the front routine while frames
 * are held, then restores the working look. SCHATTENAUS and the shadow timer turn the hard shadows
 * off while things move and back on afterwards.
 */
#include "photo_mode.h"

#include "article_looks.h"
#include "cover.h"
#include "lighting.h"
#include "presets.h"
#include "self_lit.h"

#include "browse/browser.h"
#include "engine/nodes.h"
#include "fittings/plinth_worktop.h"
#include "planner/state.h"

namespace duxo::views {

namespace {

void showColourTools(planner::Planner& p)
{
    planner::ControlModel& c = p.controls;
    c.setVisible(QStringLiteral("panelRAUM"), false);
    c.setVisible(QStringLiteral("panelAUF"), false);
    c.setVisible(QStringLiteral("panel3D"), true);
}

// Night pictures in the window panes and on the ceiling.
void nightPictures(planner::Planner& p)
{
    loadPanePictures(p, true);
    loadCeiling(p, true);
    p.ui.processEvents();
}

} // namespace

void PHOTOMODUS(planner::Planner& p)
{
    planner::FixedNodes& n = p.nodes;
    setHardShadows(p, false);
    hideReflections(p);

    showWallUnits(p, true);
    p.controls.setChecked(QStringLiteral("optionHIDEOBERSCHRAENKE"), false);

    p.viewerBackground = Qt::black;
    n.cubeBODEN->material().libMaterialName = QStringLiteral("matBODEN");
    p.currentCamera = n.cam3D;
    n.lightSPOTRAUM->setShining(true);
    n.lightSPOTCAM->setShining(true);
    showColourTools(p);
    // The 3D tree and its category in the selector.
    if (p.browser)
        browse::show3DCatalogue(p);
    n.planeSCHWARZ->setVisible(false);

    show3DLook(p);
    fittings::SOCKELENTFERNEN(p);
    fittings::APLENTFERNEN(p);
    fittings::SOCKELLINKSRECHTSHINTEN(p);
    fittings::APLLINKSRECHTSHINTEN(p);

    moveWindowsAndDoors(*n.freeformARTIKEL, *n.freeformSELFILUM);
    nightPictures(p);
    roomLighting(p);
    showWorkingEmitters(p);
    render(p);
}

void PLANUNGSMODUS3D(planner::Planner& p)
{
    // When no preset is shown, the function returns before touching any overlay, so calling it in
    // the working view changes nothing.
    if (!presetShown(p))
        return;
    p.nodes.hudSOFTSHADOW->setVisible(false);
    hideReflections(p);
    {
        // The handle pass at the end of the front pass draws the view; the frame below shows it all.
        const HeldFrames held(p);
        // The HeldFrames object lives only for this block, so whatever it holds is released before
        // the night pictures and the render below.
        planner::run(p.routines.FRONTWECHSEL);
    }
    nightPictures(p);
    setWallEmission(p, 0.1f);
    showWorkingEmitters(p);
    render(p);
    releasePresetButtons(p);
}

void SCHATTENAUS(planner::Planner& p)
{
    planner::run(p.routines.stopTimerSHADOWS);
    p.nodes.hudSOFTSHADOW->setVisible(false);
    setHardShadows(p, false);
}

void timerSHADOWSTimer(planner::Planner& p)
{
    planner::run(p.routines.stopTimerSHADOWS);
    setHardShadows(p, true);
    render(p);
}

} // namespace duxo::views
