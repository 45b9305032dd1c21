/*
 * Builds each catalogue tree as owned nodes from a flat depth-ordered image, then edits it in
 * place: captions and codes from the stored texts, pruning, expansion and one selection. Every
 * edit ends in notify(), which passes a Change and an optional node to each listener in the order
 * they were added. Only select() also calls the tree's change handler. Node pointers handed out
 * stay valid until the next restore() or until removeWhere() deletes that node's subtree.
 */
#include "catalogue_tree.h"

#include <algorithm>

namespace duxo::browse {

bool isLeafText(const QString& stored)
{
    return stored.startsWith(u'>');
}

QString germanCaption(const QString& stored)
{
    // Example "> Tisch:> Table;,T1": German "> Tisch", English "> Table", code "T1"; the leaf
    // marker stays in the caption.
    return stored.section(u':', 0, 0);
}

QString englishCaption(const QString& stored)
{
    // A text without ':' yields an empty English caption.
    return stored.section(u':', 1).section(u';', 0, 0);
}

QString categoryCode(const QString& stored)
{
    return stored.section(u',', 1);
}

int TreeNode::level() const
{
    int level = 0;
    // Counts ancestors: a top-level node is 0, its child 1.
    for (const TreeNode* n = parent; n; n = n->parent)
        ++level;
    return level;
}

namespace {

void collect(const std::vector<std::unique_ptr<TreeNode>>& nodes, std::vector<TreeNode*>& out)
{
    for (const auto& node : nodes) {
        out.push_back(node.get());
        collect(node->children, out);
    }
}

bool contains(const TreeNode* ancestor, const TreeNode* node)
{
    // Also true when `node` is `ancestor` itself; a null `node` gives false.
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

} // namespace

CatalogueTree::CatalogueTree(QString name)
    : m_name(std::move(name))
{
}

void CatalogueTree::restore(const TreeImage& image)
{
    m_selected = nullptr;
    m_topLevel.clear();
    // The last node made on each level: a node hangs under the one a level above it.
    std::vector<TreeNode*> path;
    for (const StoredNode& stored : image) {
        // Example depths 0, 3: the second gives min(3, 1) = 1 and becomes the first node's child;
        // depths 0, 1, 0 make the third node top-level again.
        const std::size_t depth = std::min<std::size_t>(std::size_t(std::max(stored.depth, 0)), path.size());
        path.resize(depth);
        auto node = std::make_unique<TreeNode>();
        node->text = stored.text;
        node->caption = stored.text;
        node->parent = path.empty() ? nullptr : path.back();
        TreeNode* made = node.get();
        (path.empty() ? m_topLevel : path.back()->children).push_back(std::move(node));
        path.push_back(made);
    }
    notify(Change::Rebuilt, nullptr);
}

void CatalogueTree::deriveCaptions(bool german)
{
    for (TreeNode* node : nodes()) {
        // Inner nodes never get a KAT, so findByKAT cannot return them.
        if (isLeafText(node->text))
            node->KAT = categoryCode(node->text);
        node->caption = german ? germanCaption(node->text) : englishCaption(node->text);
    }
    notify(Change::Captions, nullptr);
}

std::vector<TreeNode*> CatalogueTree::nodes() const
{
    std::vector<TreeNode*> out;
    collect(m_topLevel, out);
    return out;
}

int CatalogueTree::count() const
{
    // Walks the whole tree each time.
    return int(nodes().size());
}

TreeNode* CatalogueTree::findByKAT(const QStringList& codes) const
{
    for (TreeNode* node : nodes())
        if (!node->KAT.isEmpty() && codes.contains(node->KAT))
            return node;
    return nullptr;
}

void CatalogueTree::removeWhere(const std::function<bool(const TreeNode&)>& test)
{
    std::vector<TreeNode*> all = nodes();
    // From the last index down: a subtree's nodes go before its root is looked at, so no visited
    // pointer is ever stale.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        TreeNode* node = *it;
        if (!test(*node))
            continue;
        if (contains(node, m_selected))
            m_selected = nullptr;
        auto& siblings = node->parent ? node->parent->children : m_topLevel;
        // Destroying the unique_ptr frees the node's whole subtree.
        std::erase_if(siblings, [node](const std::unique_ptr<TreeNode>& n) { return n.get() == node; });
    }
    notify(Change::Rebuilt, nullptr);
}

void CatalogueTree::select(TreeNode* node)
{
    // Reselecting the same node is silent: no notification and no change handler.
    if (node == m_selected)
        return;
    m_selected = node;
    notify(Change::Selection, node);
    if (m_changeHandler)
        m_changeHandler();
}

void CatalogueTree::setExpanded(TreeNode* node, bool expanded)
{
    if (!node || node->expanded == expanded)
        return;
    node->expanded = expanded;
    notify(Change::Expansion, node);
}

void CatalogueTree::toggle(TreeNode* node)
{
    if (node)
        setExpanded(node, !node->expanded);
}

void CatalogueTree::makeVisible(TreeNode* node)
{
    if (!node)
        return;
    // Nearest ancestor first; already expanded ones send no Expansion notice.
    for (TreeNode* ancestor = node->parent; ancestor; ancestor = ancestor->parent)
        setExpanded(ancestor, true);
    // Sent even when the node was already visible.
    notify(Change::ScrollTo, node);
}

void CatalogueTree::notify(Change change, const TreeNode* node) const
{
    for (const Listener& listener : m_listeners)
        listener(change, node);
}

QColor captionColour(const CatalogueTree& tree, const TreeNode& node)
{
    // The Windows colours the trees were designed with: clSkyBlue and clLime.
    if (tree.name() == u"tvPLANEN" && node.caption.contains(QStringLiteral("EDITION QUILA")))
        return QColor(166, 202, 240);
    if (tree.selected() == &node)
        return QColor(0, 255, 0);
    return QColor(Qt::white);
}

} // namespace duxo::browse
