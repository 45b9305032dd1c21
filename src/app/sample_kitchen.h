#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::app {

// A small kitchen along the front wall of the sample catalogue: a tall unit, base units with sink and
// oven, wall units with the cooker hood between them, a window, and a table in the room; each with its
// position record, as a drop from the catalogue makes it. Returns how many articles were placed.
int placeSampleKitchen(planner::Planner& p);

} // namespace duxo::app
