/*
 * Shows the planning or the 3D view in plain form. showViewPieces switches the floor material, the
 * black plane, both spot lights and the two panels for either view. installBasicViews puts both
 * views on their tool buttons only where no handler exists yet.
 */
#include "basic_views.h"

#include "handlers.h"

#include "browse/browser.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/camera_reset.h"

namespace duxo::ui {

namespace {

void showViewPieces(planner::Planner& p, bool planning)
{
    planner::FixedNodes& n = p.nodes;
    // Each fixed node is checked for null before it is touched.
    if (n.cubeBODEN)
        n.cubeBODEN->material().libMaterialName = planning ? QStringLiteral("matRASTER") : QStringLiteral("matBODEN");
    if (n.planeSCHWARZ)
        n.planeSCHWARZ->setVisible(planning);
    for (engine::LightNode* light : {n.lightSPOTRAUM, n.lightSPOTCAM})
        if (light)
            light->setShining(!planning);
    p.controls.setVisible(QStringLiteral("panelAUF"), planning);
    p.controls.setVisible(QStringLiteral("panel3D"), !planning);
}

void planningView(planner::Planner& p)
{
    showViewPieces(p, true);
    if (p.browser)
        browse::showPlanningCatalogue(p);
    scene::CAMAUFEINBOXEN(p);
}

void view3D(planner::Planner& p)
{
    showViewPieces(p, false);
    // Leaving for the 3D view also closes the room panel.
    p.controls.setVisible(QStringLiteral("panelRAUM"), false);
    if (p.browser)
        browse::show3DCatalogue(p);
}

} // namespace

void installBasicViews(planner::Planner& p, Handlers& handlers)
{
    // Set only when empty, so a routine installed earlier is kept.
    if (!p.routines.speedbuttonPLANENClick)
        p.routines.speedbuttonPLANENClick = [&p] { planningView(p); };
    if (!handlers.has(QStringLiteral("speedbutton3DClick")))
        handlers.install(QStringLiteral("speedbutton3DClick"), [&p] { view3D(p); });
}

} // namespace duxo::ui
