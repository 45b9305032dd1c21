#pragma once

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// Collision set 1, wall contact rotation: an article dragged against a wall turns its back to it (when
// "Rotation bei Wandberührung" is ticked and its origin is more than 10 cm from the side walls) and is
// centred on the pointer again. Wall elements and beams never turn.
void CollisionManager1Collision(planner::Planner& p, engine::Node& object1, engine::Node& object2);
// Collision set 2, object snap: touching poles and walls are shown; after a release the current article
// jumps so that its pole meets the other pole (with a click) or the wall's inner face. Poles of the
// same name at the same height do not snap, except for the families that are meant to.
void CollisionManager2Collision(planner::Planner& p, engine::Node& object1, engine::Node& object2);

// The checks of the sets with their handlers. Set 3's handler (scene::checkCollisionSet3) leaves every
// pair alone: with the memberships of the room and the articles it only ever sees wall and ceiling pairs.
void checkCollisionManager1(planner::Planner& p);
void checkCollisionManager2(planner::Planner& p);

// The wall snap of room elements on release: a window or door with its back to a wall at one of the
// four right angles is pushed flush against that wall.
void snapToWall(planner::Planner& p);

// On release: the current article let go across a wall, where its poles are beyond the reach of the
// object snap, is pushed back flush against the wall's inner face. Room elements, which sit in the
// walls, and articles wholly outside the room stay where they are.
void keepInRoom(planner::Planner& p);

} // namespace duxo::interaction
