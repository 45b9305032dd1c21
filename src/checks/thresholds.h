#pragma once

// The measures of the planning rules, in centimetres. The kitchen trade's planning practice gives most of them;
// the rest are allowances of this planner's catalogue (handle depth, how far a room element may stand
// proud of its wall).
namespace duxo::checks::limits {

// overlap: two bodies that share more than this in every direction; an article reaching further than
// this through a wall.
inline constexpr double kOverlap = 1.0;

// door-clash: what a handle or knob stands proud of its front; how far a dishwasher's or oven's door
// reaches when it is let down.
inline constexpr double kHandleDepth = 4.0;
inline constexpr double kApplianceDoorReach = 60.0;

// aisle: free space between facing runs (a run and an island), and of a walkway past a run's front.
inline constexpr double kWorkAisle = 120.0;
inline constexpr double kWalkway = 90.0;
// Two fronts face each other when they look toward each other over at least this width.
inline constexpr double kFacingWidth = 30.0;

// hob-side and sink-side: landing space on the worktop beside them.
inline constexpr double kHobSideSmall = 30.0;
inline constexpr double kHobSideLarge = 40.0;
inline constexpr double kSinkSideSmall = 45.0;
inline constexpr double kSinkSideLarge = 60.0;
// Beside a hob: the least distance to a tall unit, a wall or a window reveal.
inline constexpr double kHobToTall = 30.0;

// hood: the least clearance of a wall unit over the worktop above a hob.
inline constexpr double kWallUnitOverHob = 65.0;

// dishwasher-sink: the greatest distance between the dishwasher and the sink's edge.
inline constexpr double kDishwasherToSink = 90.0;

// triangle: the legs between the fronts of sink, hob and fridge, and their sum.
inline constexpr double kTriangleLegMin = 120.0;
inline constexpr double kTriangleLegMax = 270.0;
inline constexpr double kTriangleTotalMax = 790.0;

// window-blocked and hob-window: what stands within this of a window's wall stands in front of it.
inline constexpr double kBeforeWindow = 15.0;

// Articles that reach this high above the floor, standing on it, count as tall.
inline constexpr double kTallHeight = 150.0;
// Base-unit top and worktop height tolerance when following a run of worktop.
inline constexpr double kWorktopBand = 8.0;
// Two articles of a run stand side by side when the gap between them is at most this.
inline constexpr double kRunGap = 1.0;

} // namespace duxo::checks::limits
