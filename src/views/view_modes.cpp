/*
 * Switches the planner between its planning view and its 3D view, and applies the planning panel's
 * view options. Both switches work on the planner's fixed scene nodes and named controls in place.
 * The planning build resets the camera, lights, floor and article display, then shows the planning
 * tools. The 3D build runs its steps in a fixed order between ABDECK and AUFDECK. Each switch ends
 * by pressing its own view button.
 */
#include "view_modes.h"

#include "article_looks.h"
#include "cover.h"
#include "lighting.h"
#include "mirrors.h"
#include "photo_mode.h"
#include "presets.h"
#include "self_lit.h"
#include "world_map.h"

#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/article_ops.h"

namespace duxo::views {

namespace {

// Hidden while the 3D build runs and shown again once it has finished.
const QString kCoverProgress = QStringLiteral("progressbarABDECK");

// Only the planning panel stays visible of the two.
void showPlanningTools(planner::Planner& p)
{
    p.controls.setVisible(QStringLiteral("panelAUF"), true);
    p.controls.setVisible(QStringLiteral("panel3D"), false);
}

} // namespace

void pressViewButton(planner::Planner& p, const QString& button)
{
    // Each of the four names is compared with button, so a name outside the group leaves all four
    // up.
    for (const char* name : {"speedbuttonPLANEN", "speedbutton3D", "speedbuttonVOLLBILD", "speedbuttonDRUCKEN"})
        p.controls.setDown(QLatin1StringView(name), button == QLatin1StringView(name));
}

void SKETCHMODUS(planner::Planner& p)
{
    planner::FixedNodes& n = p.nodes;
    hideReflections(p);
    // speedbutton3DClick only tests currentCamera against cam3D, so switching to camAUF here is
    // what lets the next 3D click rebuild.
    p.currentCamera = n.camAUF;
    for (engine::LightNode* light : {n.lightSPOTRAUM, n.lightSPOTCAM, n.lightSONNE})
        light->setShining(false);
    SCHATTENAUS(p);
    n.emitterSPOT->setVisible(false);
    n.emitterCAM3D->setVisible(false);
    p.viewerBackground = Qt::white;

    showPlanningTools(p);
    // The dataset may be absent. When present, the article query is put back on the planning
    // article artnrPLANEN.
    if (p.data)
        p.data->queryALLEARTIKEL.locate(QStringLiteral("ARTNR"), p.artnrPLANEN);

    n.cubeBODEN->material().libMaterialName = QStringLiteral("matRASTER");
    n.planeSCHWARZ->setVisible(true);

    moveWindowsAndDoors(*n.freeformSELFILUM, *n.freeformARTIKEL);
    scene::HIDEARTIKELCHILDREN(p);
    // With the hide option checked, the labels are not touched here.
    if (!p.controls.isChecked(QStringLiteral("optionHIDEARTNR")))
        showArticleLabels(p, true);

    // The planning tree and its category in the selector.
    if (p.browser)
        browse::showPlanningCatalogue(p);
    p.controls.setVisible(QStringLiteral("viewer3D"), true);
    pressViewButton(p, QStringLiteral("speedbuttonPLANEN"));
}

void speedbuttonPLANENClick(planner::Planner& p)
{
    scene::DEMARKIEREN(p);
    SKETCHMODUS(p);
}

void speedbutton3DClick(planner::Planner& p)
{
    // The current camera is the only test made.
    if (p.currentCamera == p.nodes.cam3D)
        return;
    pressViewButton(p, QStringLiteral("speedbutton3D"));
    releasePresetButtons(p);
    p.controls.setDown(kArtificial, true);
    p.controls.setVisible(kCoverProgress, false);
    // Every step from here to AUFDECK runs while the cover progress control is hidden.
    ABDECK(p);
    scene::DEMARKIEREN(p);
    PHOTOMODUS(p);
    FENSTERANDFRONTMIRROR(p);
    // Texture alignment comes after the mirrors, and WORLDMAP renders at its end.
    WORLDMAP(p);
    AUFDECK(p);
    p.controls.setVisible(kCoverProgress, true);
}

void optionHIDEARTNRClick(planner::Planner& p)
{
    // Checked hides the labels, unchecked shows them.
    showArticleLabels(p, !p.controls.isChecked(QStringLiteral("optionHIDEARTNR")));
}

void optionHIDEOBERSCHRAENKEClick(planner::Planner& p)
{
    showWallUnits(p, !p.controls.isChecked(QStringLiteral("optionHIDEOBERSCHRAENKE")));
}

} // namespace duxo::views
