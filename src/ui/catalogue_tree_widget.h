#pragma once

#include <QHash>
#include <QTreeWidget>

#include <functional>

namespace duxo::browse {
class CatalogueTree;
struct TreeNode;
} // namespace duxo::browse

namespace duxo::ui {

// A catalogue tree on screen (`tvPLANEN` or `tv3D`): read-only, without expand buttons, white captions
// on the window's dark grey, the selected one in lime, the hand cursor. It shows the tree model and
// hands the user's selection, clicks and right clicks back to it.
class CatalogueTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    struct Events {
        std::function<void()> click;
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> mouseDown;
    };

    CatalogueTreeWidget(browse::CatalogueTree& tree, Events events, bool toolTips, QWidget* parent = nullptr);

    browse::CatalogueTree& tree() const { return m_tree; }
    const browse::TreeNode* nodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const browse::TreeNode* node) const { return m_items.value(node); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void rebuild();
    void addItems(QTreeWidgetItem* parentItem, const browse::TreeNode& node);
    void showCaptions();

    browse::CatalogueTree& m_tree;
    Events m_events;
    bool m_toolTips;
    QHash<const browse::TreeNode*, QTreeWidgetItem*> m_items;
    // Set while the model is shown, so that the view's own signals are not taken for user input.
    int m_syncing = 0;
};

} // namespace duxo::ui
