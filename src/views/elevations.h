#pragma once

#include "dimensions.h"

#include <vector>

namespace duxo::views {

// An article along a wall as the wall's elevation shows it, seen from the room: `from` and `to` run
// from the wall's left-hand end as one looks at it, heights above the floor (cm).
struct ElevationItem {
    PlanKind kind = PlanKind::Base;
    QString number;
    double from = 0.0;
    double to = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

// The plinth under base and tall units, which the elevation shows and measures.
inline constexpr double kPlinthHeight = 10.0;

// The wall's length and its articles, windows and doors in drawing order: openings first, then what
// stands on the floor, then what hangs above (so that a wall unit's outline lies over a tall unit's).
struct Elevation {
    Wall wall = Wall::Front;
    double length = 0.0;
    double height = 0.0;
    std::vector<ElevationItem> items;
};

// The walls that have articles along them, in the order front, right, back, left.
std::vector<Elevation> elevations(const RoomPlan& room);

// The elevation's chains in its own coordinates (x along the wall from its left-hand end, y up from
// the floor): below the floor the floor-standing articles with their gaps and the wall's length, above
// the ceiling the wall units where they differ, and at the left-hand end the heights from the floor
// over plinth, worktop, the wall units' bottom and the tops of wall and tall units to the ceiling.
std::vector<Chain> elevationChains(const Elevation& elevation);

} // namespace duxo::views
