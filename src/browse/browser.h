#pragma once

#include "catalogue_tree.h"
#include "selector.h"

#include <Qt>

namespace duxo::planner {
class Planner;
}

namespace duxo::browse {

// The catalogue side of the main window: the planning tree, the 3D tree, their saved images and the
// thumbnail selector. It lives on the planner (Planner::browser) from attach() to the end of the run.
class Browser {
public:
    explicit Browser(planner::Planner& p);

    CatalogueTree tvPLANEN{QStringLiteral("tvPLANEN")};
    CatalogueTree tv3D{QStringLiteral("tv3D")};
    // The trees as defined, read from the catalogue's TREE table at start-up.
    TreeImage myTVPLANENSTREAM;
    TreeImage myTV3DSTREAM;
    bool treeImagesRead = false;
    Selector selector;
};

// Creates the browser on the planner, wires the trees' change events and installs the routines
// `gentvKAT` and `LADESORTIMENT`, so the start-up runs them; whichever runs first reads the saved tree
// images from the catalogue. Call once, before the start-up.
Browser& attach(planner::Planner& p);
// The attached browser; attach() must have run.
Browser& browser(planner::Planner& p);

// Reads both trees as defined from the TREE table into the saved images and restores the trees from
// them. A catalogue without the table is reported through ui.message and leaves the trees empty.
bool loadTreeImages(planner::Planner& p);

// Derives captions (in the language SPRACHE) and category codes of both trees from their stored texts.
void gentvKAT(planner::Planner& p);
// Applies an assortment ("A" with handles, "S" TRAVENO): rebuilds both trees from the saved images,
// removes the other assortment's nodes, sets aktSORTIMENT and selects the default nodes.
void LADESORTIMENT(planner::Planner& p, const QString& code);
// Selects the default nodes (U6065 / U6065_TRAV, FRONTMelamin / FRONTSMelamin) and presses the
// planning tool button through the routine `speedbuttonPLANENClick`.
void ZEIGEVORGABEKNOTEN(planner::Planner& p);

// Tree events. The change handlers run on their own when the selection changes (CatalogueTree::select);
// the window calls the others.
void tvPLANENChange(planner::Planner& p);
void tvPLANENClick(planner::Planner& p);
void tvPLANENMouseDown(planner::Planner& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
void tv3DChange(planner::Planner& p);
// Also run when the mouse leaves the room panel `panelRAUM`.
void tv3DClick(planner::Planner& p);
void tv3DMouseDown(planner::Planner& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// The catalogue of a view mode: shows that mode's tree, hides the other and lists its category
// (`aktKATPLANEN` or `aktKAT3D`) in the selector positioned on the article last clicked there
// (`artnrPLANEN` or `artnr3D`). For the planning view and the 3D view of the view modes.
void showPlanningCatalogue(planner::Planner& p);
void show3DCatalogue(planner::Planner& p);

} // namespace duxo::browse
