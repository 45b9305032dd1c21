#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// The room measures a generation accepts, in centimetres, inclusive; values beyond are clamped.
inline constexpr float kMinRoomSide = 180.0f;
inline constexpr float kMaxRoomSide = 900.0f;
inline constexpr float kMinRoomHeight = 210.0f;
inline constexpr float kMaxRoomHeight = 350.0f;

// Builds the room from the three measures of the room panel (`editRAUMBREITE`, `editRAUMTIEFE`,
// `editRAUMHOEHE`, read with the user's locale): clamps them, writes them back in their shortest form,
// warns once when placed articles now stand outside, re-sizes and re-places the room nodes and the
// texture repeat of the floor and wall materials, resets the cameras and checks collision set 3.
// Articles are never moved. A text that is not a number is reported and nothing changes; returns false
// then.
bool GENERIERERAUM(planner::Planner& p);

// Buttons of the room panel `panelRAUM`: generate (the panel closes only when the room was made) and
// cancel.
void buttonGENERIERERAUMClick(planner::Planner& p);
void buttonABBRECHENClick(planner::Planner& p);

// Checks collision set 3 once. Its handler leaves pairs of walls and the ceiling and every pair with a
// room node alone; the article pairs that would be left for its further tests are counted. With the
// memberships of the room and the article templates there are none.
int checkCollisionSet3(planner::Planner& p);

} // namespace duxo::scene
