#pragma once

#include "catalogue/plain_table.h"
#include "planner/texts.h"

#include <optional>

namespace duxo::plans {

// Measures a position record can hold, in centimetres: no kitchen is a hundred metres across.
inline constexpr double kMaxMeasure = 10000.0;

// Whether the value holds an integer of any width, or a floating-point number too.
bool holdsInteger(const QVariant& value);
bool holdsNumber(const QVariant& value);

// Checks the numbers of every position record read from a plan file before the plan is rebuilt from
// them. A number stored as text is read as the number it spells. A record whose placement (X, Y, Z,
// WINKEL) is no finite number within reach stays in the list unchanged, as read: the rebuild skips it
// (`placeable`) and a save keeps it, as a placeholder keeps an article the catalogue lacks. An
// impossible tilt or overhang becomes 0 and an impossible size is emptied, so the article keeps its
// catalogue size. Empty fields stay empty (a record never updated has no placement). Nothing when
// every value was fine, otherwise one message that names each record and value and what became of it.
std::optional<planner::TextPair> repairPositionValues(catalogue::PlainTable& pos);

// Whether a stored coordinate (X, Y, Z) can place an article: a finite number within reach.
bool placeable(double coordinate);

} // namespace duxo::plans
