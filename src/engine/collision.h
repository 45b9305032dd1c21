#pragma once

#include "node.h"

#include <functional>

namespace duxo::engine {

// Called once per touching pair of a collision set, in no particular order of the two nodes.
using CollisionHandler = std::function<void(Node& object1, Node& object2)>;

// Tests the members of collision set `set` in root's subtree (root included) against each other
// and calls handler once for every touching pair.
//
// A member is a node with a behaviour for the set and a group number >= 0. Its bounds are the
// box around its own extents and its descendants', taken in its own frame and placed by its
// absolute matrix; a member whose box is empty or flat along its local z axis takes no part.
// Members whose group numbers are equal and non-zero are never tested against each other.
// Touching counts as a collision.
//
// Member list, placements and the touching pairs are taken before the first handler call, so a
// handler may move nodes; a pair whose node a handler deleted is not reported any more.
void checkCollisions(Node& root, int set, const CollisionHandler& handler);

} // namespace duxo::engine
