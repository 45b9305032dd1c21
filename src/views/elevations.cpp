/*
 * Builds the wall elevations of a room plan and their dimension chains. elevations() projects
 * every non-loose article standing along a wall onto that wall, flips the coordinates of the back
 * and left walls so they read left to right as seen from the room, and keeps only walls with at
 * least one article other than a window or door. elevationChains() then collects ticks from one
 * such Elevation and hands the chains to the shared dimension layout, in the elevation's own
 * x-along, y-up coordinates.
 */
#include "elevations.h"

#include <algorithm>

namespace duxo::views {

namespace {

// Ticks in [0, length], sorted, a millimetre apart at least.
std::vector<double> tidy(std::vector<double> ticks, double length)
{
    // Clamping first lets out-of-range ends merge with 0 or length. For example, {0, 60, 60.05,
    // 120, 130} with length 120 becomes {0, 60, 120}; of two close ticks the lower one is kept.
    for (double& t : ticks)
        t = std::clamp(t, 0.0, length);
    std::sort(ticks.begin(), ticks.end());
    std::vector<double> out;
    for (double t : ticks)
        if (out.empty() || t - out.back() > 0.1)
            out.push_back(t);
    return out;
}

// Openings rank 0, tall units 1, upper units 3, and everything else, such as base units and
// appliances, 2.
int drawingOrder(PlanKind kind)
{
    switch (kind) {
    case PlanKind::Window:
    case PlanKind::Door:
        return 0;
    case PlanKind::Tall:
        return 1;
    case PlanKind::Upper:
        return 3;
    default:
        return 2;
    }
}

} // namespace

std::vector<Elevation> elevations(const RoomPlan& room)
{
    std::vector<Elevation> result;
    for (int w = 0; w < kWallCount; ++w) {
        const Wall wall = Wall(w);
        Elevation e{wall, wallLine(room, wall).length, room.height, {}};
        // Seen from the room, the back wall runs from the right wall to the left one and the left wall
        // from the back to the front: their plan coordinates count the other way.
        const bool mirrored = wall == Wall::Back || wall == Wall::Left;
        bool articles = false;
        for (const PlanItem& item : room.items) {
            if (item.kind == PlanKind::Loose || !standsAlong(room, item, wall))
                continue;
            auto [from, to] = spanAlong(room, item, wall);
            // Example: on a 400 cm wall a span of 50..110 becomes 290..350.
            if (mirrored)
                std::tie(from, to) = std::pair{e.length - to, e.length - from};
            e.items.push_back({item.kind, item.number, from, to, item.bottom, item.top});
            // A wall with only windows and doors gets no elevation.
            articles = articles || (item.kind != PlanKind::Window && item.kind != PlanKind::Door);
        }
        if (!articles)
            continue;
        // The stable sort keeps the room's item order within each rank.
        std::stable_sort(e.items.begin(), e.items.end(), [](const ElevationItem& a, const ElevationItem& b) {
            return drawingOrder(a.kind) < drawingOrder(b.kind);
        });
        result.push_back(std::move(e));
    }
    return result;
}

std::vector<Chain> elevationChains(const Elevation& e)
{
    const double L = e.length;
    std::vector<double> floorTicks{0.0, L}, upperTicks{0.0, L}, heights{0.0, e.height};
    bool anyFloor = false, anyUpper = false;
    double worktop = 0.0;
    double upperBottom = e.height;
    for (const ElevationItem& item : e.items) {
        // A tall unit counts both on the floor and above, so its ends appear in both width chains.
        const bool onFloor = item.kind == PlanKind::Base || item.kind == PlanKind::Tall || item.kind == PlanKind::Appliance;
        const bool above = item.kind == PlanKind::Upper || item.kind == PlanKind::Tall;
        if (onFloor) {
            anyFloor = true;
            floorTicks.insert(floorTicks.end(), {item.from, item.to});
        }
        if (above) {
            anyUpper = true;
            upperTicks.insert(upperTicks.end(), {item.from, item.to});
            // The tops of wall and tall units; a hood's chimney that runs up to the ceiling adds none.
            if (item.top < e.height - 0.5)
                heights.push_back(item.top);
        }
        if (item.kind == PlanKind::Upper)
            upperBottom = std::min(upperBottom, item.bottom);
        if (item.kind == PlanKind::Base) {
            worktop = std::max(worktop, item.top);
            // The plinth height is measured only when some base unit stands directly on the floor.
            if (item.bottom <= 0.0)
                heights.push_back(kPlinthHeight);
        }
    }
    // Example: height 250, a base unit from 0 to 90 and a wall unit from 145 to 215 give heights
    // {0, 10, 90, 145, 215, 250}.
    if (worktop > 0.0)
        heights.push_back(worktop);
    if (upperBottom < e.height)
        heights.push_back(upperBottom);

    std::vector<Chain> chains;
    const QPointF right(1, 0), up(0, 1);
    int below = 0;
    if (anyFloor)
        chains.push_back(Chain{ChainKind::Articles, 0, below++, QPointF(0, 0), right, -up, tidy(floorTicks, L)});
    chains.push_back(Chain{ChainKind::Overall, 0, below++, QPointF(0, 0), right, -up, {0.0, L}});
    floorTicks = tidy(floorTicks, L);
    upperTicks = tidy(upperTicks, L);
    // Both tick lists are tidied before the comparison, so ticks less than a millimetre apart do
    // not produce an extra upper chain.
    if (anyUpper && (!anyFloor || floorTicks != upperTicks))
        chains.push_back(Chain{ChainKind::Upper, 1, 0, QPointF(0, e.height), right, up, upperTicks});
    chains.push_back(Chain{ChainKind::Heights, 2, 0, QPointF(0, 0), up, -right, tidy(heights, e.height)});
    return chains;
}

} // namespace duxo::views
