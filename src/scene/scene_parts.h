#pragma once

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// Whether `node` is one of the room's surfaces: floor, ceiling or one of the four walls.
bool isRoomSurface(const planner::Planner& p, const engine::Node& node);

// The article a node belongs to: the direct child of one of the article containers above it (windows and
// doors sit in `freeformSELFILUM` while the 3D view shows), or null for a node of no article.
const engine::Node* articleOf(const planner::Planner& p, const engine::Node& node);

} // namespace duxo::scene
