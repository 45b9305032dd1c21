#pragma once

#include "scene/fitting.h"

#include <QString>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::fittings {

// The front pass: makes every placed article agree with the two current front colours `aktFRONT`
// (main) and `aktFRONT2` (accent).
//
// Their cores and front types come from the FRONT table into `aktFRONTCORE(2)` and `aktFRONTREF(2)`. Every
// front part (name beginning with "F_") is reloaded from the catalogue in the core of the colour its
// article's position record names (frontCore), in the "_OBEN" variant for a TRAVENO front ("_ART")
// higher than 120 cm, and refitted to the size it had, so repeated passes do not accumulate. Fronts of
// FRONTNR 1 and 2 get `matFRONT1` / `matFRONT2`, whose textures and reflection layers follow the two
// colours. Then the handle pass runs with `aktGRIFF`.
//
// A colour that FRONT does not have keeps the core and type it had; one the catalogue has no texture
// for shows the question mark "FRAGEZEICHEN" without reflection. The catalogue misses of the pass are
// reported in one message. Texture offsets come from `random` (the run's generator when empty).
void FRONTWECHSEL(planner::Planner& p, const scene::UniformRandom& random = {});

// The core of the colour an article's fronts wear: the accent colour's (`aktFRONTCORE2`) when its
// position record's FRONTNR is 2, the main colour's (`aktFRONTCORE`) otherwise.
QString frontCore(planner::Planner& p, const engine::Node& article);

// Makes one article look as the front pass and the handle pass make every article, for an article
// just loaded or copied: it must not change its look at the next pass.
void fitArticle(planner::Planner& p, engine::Node& article, const scene::UniformRandom& random = {});

// The two front buttons of the 3D panel: the selected article's fronts wear the main (1) or the accent
// (2) colour from now on. Its position record takes the number, the front pass and the photo rebuild
// run, and the position table is left on the article's record again. Without a selected article (or
// its record) the cover panel only flashes.
void buttonFRONT1Click(planner::Planner& p);
void buttonFRONT2Click(planner::Planner& p);

} // namespace duxo::fittings
