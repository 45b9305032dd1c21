/*
 * Two lookups over the planner's fixed nodes. One tests identity against the six room cubes. The
 * other walks up the parent chain to the node that sits directly under an article container.
 */
#include "scene_parts.h"

#include "engine/nodes.h"
#include "planner/state.h"

#include <algorithm>
#include <iterator>

namespace duxo::scene {

bool isRoomSurface(const planner::Planner& p, const engine::Node& node)
{
    const planner::FixedNodes& n = p.nodes;
    const engine::Node* room[] = {n.cubeBODEN, n.cubeDECKE, n.cubeWANDLINKS, n.cubeWANDRECHTS, n.cubeWANDVORN, n.cubeWANDHINTEN};
    return std::find(std::begin(room), std::end(room), &node) != std::end(room);
}

const engine::Node* articleOf(const planner::Planner& p, const engine::Node& node)
{
    // The start node can be the answer itself; the walk returns null once it reaches a node
    // without a parent.
    for (const engine::Node* at = &node; at->parent(); at = at->parent()) {
        if (at->parent() == p.nodes.freeformARTIKEL || at->parent() == p.nodes.freeformSELFILUM)
            return at;
    }
    return nullptr;
}

} // namespace duxo::scene
