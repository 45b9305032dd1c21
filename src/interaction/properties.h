#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The object properties panel `panelOBJEKTEIGENSCHAFTEN`. Its fields apply only while the keyboard
// focus is inside it, so that filling them by program writes nothing back.
void panelOBJEKTEIGENSCHAFTENEnter(planner::Planner& p);
void panelOBJEKTEIGENSCHAFTENExit(planner::Planner& p);

// The change handler of all fourteen number fields: puts the current article where the fields say,
// scales it to the typed sizes (a size of 0 means the catalogue size; an article whose catalogue size
// is 0 keeps that axis's scale), keeps the texture density of its stretched worktop, plinth and wall
// boxes, fits plinth and worktop to the overhangs and writes the placement, angles, sizes and
// overhangs into its position record.
void updateFORM1(planner::Planner& p);

// "Hersteller-Maße": back to the catalogue sizes (scale 1), texture placement kept.
void buttonHERSTELLERMASSEClick(planner::Planner& p);

} // namespace duxo::interaction
