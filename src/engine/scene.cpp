/*
 * Walks a node subtree depth-first, giving the visitor each node with its absolute matrix
 * (parent's absolute times the node's local) and letting its answer prune one node's children or
 * end the whole walk.
 */
#include "scene.h"

namespace duxo::engine {

namespace {

// Returns false when the visitor asked to stop.
bool walk(Node& node, const QMatrix4x4& parentAbsolute, const Visitor& visitor)
{
    const QMatrix4x4 absolute = parentAbsolute * node.localMatrix();
    switch (visitor(node, absolute)) {
    case Visit::Stop:
        return false;
    case Visit::SkipChildren:
        return true;
    case Visit::Continue:
        break;
    }
    for (const auto& child : node.children()) {
        if (!walk(*child, absolute, visitor))
            return false;
    }
    return true;
}

} // namespace

bool visitSubtree(Node& node, const Visitor& visitor)
{
    // Seeding with the parent's absolute matrix gives a subtree root the same absolute matrix it
    // has in a walk of the whole scene.
    return walk(node, node.parentAbsoluteMatrix(), visitor);
}

Scene::Scene()
    : m_root(std::make_unique<Node>())
{
}

} // namespace duxo::engine
