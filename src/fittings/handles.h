#pragma once

#include <QString>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::fittings {

// The handle pass: puts the current handle `aktGRIFF` on every handle slot of every placed article,
// the slot's mesh (the one sized by the slot's size code for the front-wide handles G510, G570, G590)
// and the handle's material: its library material, or for a handle with its own texture a private
// copy of the article template with that texture. An article whose fronts wear a colour of the
// TRAVENO core "_ART" (frontCore) has grip recesses: its slots show "G000", no handle. Outside the
// planning view the shadows are switched on again, unless the main colour is of that core.
//
// `sGRIFF` names the handle record. One the catalogue does not have is reported (sGRIFF + " not
// found") and the handle in use stays: `aktGRIFF` goes back to it. A missing own texture is reported
// once and the slots keep the texture they had.
void GRIFFWECHSEL(planner::Planner& p, const QString& sGRIFF);

// The handle pass for one article, with the current handle `aktGRIFF`, reporting nothing of a handle
// the catalogue does not have (the handle in use stays).
void fitHandles(planner::Planner& p, engine::Node& article);

// Flips the hinge side (the tag) of the current article: 1 becomes 2, 2 becomes 1, others stay.
void ANSCHLAGWECHSEL(planner::Planner& p);

// "Anschlag wechseln": under the cover panel, flips the hinge side of the selected article when its
// catalogue allows it (ANSCHLAG 1), rebuilds the photo view and writes the position record.
void buttonANSCHLAGClick(planner::Planner& p);

} // namespace duxo::fittings
