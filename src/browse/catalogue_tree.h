#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace duxo::browse {

// One node of a tree as defined: its level (0 = top level) and its stored bilingual text, either
// "Deutsch:English;" (inner node) or "> Deutsch:> English;,CODE" (leaf).
struct StoredNode {
    int depth = 0;
    QString text;
};

// A tree exactly as defined, nodes in index order (depth-first, parents before children): what the
// window saves at start-up and rebuilds the trees from whenever an assortment is applied.
using TreeImage = std::vector<StoredNode>;

// The parts of a stored text. A node is a leaf exactly when its text begins with ">".
bool isLeafText(const QString& stored);
QString germanCaption(const QString& stored);  // before the first ':'
QString englishCaption(const QString& stored); // between the first ':' and the next ';'
QString categoryCode(const QString& stored);   // after the first ','

struct TreeNode {
    QString text;    // stored bilingual text
    QString caption; // what the tree shows; the stored text until captions are derived
    QString KAT;     // category code of a leaf, empty on inner nodes
    bool expanded = false;
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;

    int level() const;
};

// One catalogue tree (`tvPLANEN` or `tv3D`): nodes with captions and codes, expansion and one selected
// node. The window's tree widget shows it and listens for changes; user input comes back through
// select / toggle and the tree events of browser.h.
class CatalogueTree {
public:
    enum class Change {
        Rebuilt,   // every node may be new: rebuild the whole view
        Captions,  // captions changed, structure did not
        Expansion, // `node` was expanded or collapsed
        Selection, // `node` is now selected (null: none)
        ScrollTo,  // bring `node` into view
    };
    using Listener = std::function<void(Change change, const TreeNode* node)>;

    explicit CatalogueTree(QString name);
    CatalogueTree(const CatalogueTree&) = delete;
    CatalogueTree& operator=(const CatalogueTree&) = delete;

    const QString& name() const { return m_name; }

    // Replaces every node by the image's nodes as stored, collapsed, nothing selected. A depth that
    // skips levels is taken as one level below the previous node, a negative one as top level.
    void restore(const TreeImage& image);
    // Sets every node's caption from its stored text in the chosen language and every leaf's KAT.
    void deriveCaptions(bool german);

    const std::vector<std::unique_ptr<TreeNode>>& topLevel() const { return m_topLevel; }
    // Every node in index order.
    std::vector<TreeNode*> nodes() const;
    int count() const;
    // The first node in index order whose KAT is one of `codes`, or null.
    TreeNode* findByKAT(const QStringList& codes) const;
    // Deletes every node the test accepts, with its whole subtree, visiting from the last index to the
    // first; a selection inside a deleted subtree is cleared without running the change handler.
    void removeWhere(const std::function<bool(const TreeNode&)>& test);

    TreeNode* selected() const { return m_selected; }
    // Selects `node` (null: none); when that changes the selection, the change handler runs.
    void select(TreeNode* node);
    void setExpanded(TreeNode* node, bool expanded);
    void toggle(TreeNode* node);
    // Expands the node's ancestors and asks the view to scroll it into view.
    void makeVisible(TreeNode* node);

    // The tree's change-of-selection event (tvPLANENChange, tv3DChange).
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }
    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    void notify(Change change, const TreeNode* node) const;

    QString m_name;
    std::vector<std::unique_ptr<TreeNode>> m_topLevel;
    TreeNode* m_selected = nullptr;
    std::function<void()> m_changeHandler;
    std::vector<Listener> m_listeners;
};

// The colour a node's caption is drawn in: white, lime when selected; in the planning tree sky blue
// for the "EDITION QUILA" nodes, selected or not.
QColor captionColour(const CatalogueTree& tree, const TreeNode& node);

} // namespace duxo::browse
