#pragma once

#include "material.h"
#include "node.h"

#include <QMatrix4x4>

#include <functional>
#include <memory>

namespace duxo::engine {

// What a visitor wants next.
enum class Visit { Continue, SkipChildren, Stop };
using Visitor = std::function<Visit(Node& node, const QMatrix4x4& absolute)>;

// Visits node and its subtree depth-first in child order, each with its absolute matrix.
// Returns false when the visitor stopped the walk. The visitor may change placements and flags
// but must not add, move or delete nodes.
bool visitSubtree(Node& node, const Visitor& visitor);

// The scene graph: an unnamed root node and the material library the nodes link to.
class Scene {
public:
    Scene();

    Node& root() { return *m_root; }
    const Node& root() const { return *m_root; }
    // The first node of that name below the root, depth-first in child order.
    Node* findNode(const QString& name) const { return m_root->find(name); }
    MaterialLibrary& materials() { return m_materials; }
    const MaterialLibrary& materials() const { return m_materials; }

    bool visit(const Visitor& visitor) { return visitSubtree(*m_root, visitor); }

private:
    std::unique_ptr<Node> m_root;
    MaterialLibrary m_materials;
};

} // namespace duxo::engine
