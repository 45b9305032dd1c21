#pragma once

#include "catalogue/plain_table.h"
#include "planner/texts.h"

#include <optional>

namespace duxo::plans {

// Measures a position record can hold, in centimetres: no kitchen is a hundred metres across.
inline constexpr double kMaxMeasure = 10000.0;

// Articles a plan may hold. A large kitchen has a few hundred; a plan beyond this is refused before its
// articles are built, which would take memory in proportion.
inline constexpr int kMaxPositions = 2000;

// Refuses a position list of more than kMaxPositions records, in both languages, naming the file.
std::optional<planner::TextPair> tooManyPositions(const QString& file, const catalogue::PlainTable& pos);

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
// Checks the room measures of the plan header `kopf`: one outside what the room panel allows (a width of
// 0 or 1e38, a negative height) becomes the nearest measure it allows. Nothing when they were fine,
// otherwise a message that names each measure and what it became.
std::optional<planner::TextPair> repairRoomValues(catalogue::PlainTable& kopf);

// Every check opening makes of the values of a plan read from `headerFile` before it is rebuilt from
// them: the room measures and the position records. The same for every command that reads a plan, with
// one message about both that names the file; nothing when every value was fine.
std::optional<planner::TextPair> repairPlanValues(const QString& headerFile, catalogue::PlainTable& kopf,
                                                  catalogue::PlainTable& pos);

} // namespace duxo::plans
