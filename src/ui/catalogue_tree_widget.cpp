/*
 * Mirrors a browse::CatalogueTree in a QTreeWidget and passes the user's actions back to it.
 * rebuild and addItems make one item per tree node, store the node's address in the item and keep
 * node-to-item lookups in m_items. The tree's listener then updates captions, expansion, selection
 * and scrolling. User selection and expansion return to the tree through the view's signals, which
 * are ignored while m_syncing is above zero, so the model's own changes are not sent back.
 * CaptionDelegate draws each row from its stored node.
 */
#include "catalogue_tree_widget.h"

#include "theme.h"

#include "browse/catalogue_tree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace duxo::ui {

namespace {

// Item data role holding the TreeNode address as a const void*; the delegate and nodeOf both read
// it.
constexpr int kNodeRole = Qt::UserRole + 1;

// Draws a caption in the colour the tree gives it (white, lime when selected, sky blue for the
// "EDITION QUILA" nodes) over the dark background, without a focus frame.
class CaptionDelegate : public QStyledItemDelegate {
public:
    explicit CaptionDelegate(CatalogueTreeWidget& view)
        : QStyledItemDelegate(&view)
        , m_view(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row without a stored node is not painted at all.
        const auto* node = static_cast<const browse::TreeNode*>(index.data(kNodeRole).value<const void*>());
        if (!node)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // Selected rows get the palette's highlight grey; hovered rows get a lighter grey, which
        // setMouseTracking in the constructor makes possible.
        if (selected)
            painter->fillRect(option.rect, QColor(38, 38, 38));
        else if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, QColor(58, 58, 58));
        QFont font = option.font;
        // Nodes with children are drawn bold.
        font.setBold(!node->children.empty());
        painter->setFont(font);
        painter->setPen(browse::captionColour(m_view.tree(), *node));
        // Elided to the width less 6, matching the 3 pixels cut from each side of the text
        // rectangle below.
        const QString text = option.fontMetrics.elidedText(node->caption, Qt::ElideRight, option.rect.width() - 6);
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // At least the font height plus 6, e.g. 19 for a 13-pixel font.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 6));
        return size;
    }

private:
    CatalogueTreeWidget& m_view;
};

} // namespace

CatalogueTreeWidget::CatalogueTreeWidget(browse::CatalogueTree& tree, Events events, bool toolTips, QWidget* parent)
    : QTreeWidget(parent)
    , m_tree(tree)
    , m_events(std::move(events))
    , m_toolTips(toolTips)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // No root decoration and no double-click expansion: expansion follows the model's Expansion
    // changes.
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setCursor(Qt::PointingHandCursor);
    setItemDelegate(new CaptionDelegate(*this));
    QPalette dark = palette();
    dark.setColor(QPalette::Base, theme::kWindow);
    dark.setColor(QPalette::Text, Qt::white);
    // The selected row is marked by its caption's colour on a slightly darker row, also in the indent.
    dark.setColor(QPalette::Highlight, QColor(38, 38, 38));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(dark);
    // No expand buttons and no selection colour beside the caption: a click toggles, the caption's
    // colour marks the selection.
    setStyleSheet(QStringLiteral("QTreeView { background: %1; }"
                                 "QTreeView::branch, QTreeView::branch:selected, QTreeView::branch:has-children,"
                                 "QTreeView::branch:open, QTreeView::branch:closed { image: none; border-image: none;"
                                 " background: transparent; }")
                      .arg(theme::kWindow.name()));

    // Each change is applied with m_syncing raised, so the signals it triggers are not handed
    // back. For expansion and scrolling, a node without an item is skipped. For selection, a null
    // item clears the current item.
    m_tree.addListener([this](browse::CatalogueTree::Change change, const browse::TreeNode* node) {
        ++m_syncing;
        switch (change) {
        case browse::CatalogueTree::Change::Rebuilt:
            rebuild();
            break;
        case browse::CatalogueTree::Change::Captions:
            showCaptions();
            break;
        case browse::CatalogueTree::Change::Expansion:
            if (QTreeWidgetItem* item = itemOf(node))
                item->setExpanded(node->expanded);
            break;
        case browse::CatalogueTree::Change::Selection:
            setCurrentItem(itemOf(node));
            break;
        case browse::CatalogueTree::Change::ScrollTo:
            if (QTreeWidgetItem* item = itemOf(node))
                scrollToItem(item, QAbstractItemView::PositionAtCenter);
            break;
        }
        --m_syncing;
    });

    // Only changes the user makes reach the tree; a cleared current item selects nullptr.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_syncing)
            m_tree.select(const_cast<browse::TreeNode*>(nodeOf(current)));
    });
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (m_events.click)
            m_events.click();
    });
    // Shared by the expand and collapse signals, which differ only in the flag passed.
    const auto expansion = [this](QTreeWidgetItem* item, bool expanded) {
        if (!m_syncing)
            m_tree.setExpanded(const_cast<browse::TreeNode*>(nodeOf(item)), expanded);
    };
    connect(this, &QTreeWidget::itemExpanded, this, [expansion](QTreeWidgetItem* item) { expansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [expansion](QTreeWidgetItem* item) { expansion(item, false); });
    // Raised here too, as the first rebuild's setCurrentItem and setExpanded would otherwise write
    // back into the tree.
    ++m_syncing;
    rebuild();
    --m_syncing;
}

const browse::TreeNode* CatalogueTreeWidget::nodeOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<const browse::TreeNode*>(item->data(0, kNodeRole).value<const void*>()) : nullptr;
}

// clear() deletes every item, so m_items must be emptied as well before items are made again from
// the top-level nodes. The model's selection is then restored.
void CatalogueTreeWidget::rebuild()
{
    clear();
    m_items.clear();
    for (const auto& node : m_tree.topLevel())
        addItems(nullptr, *node);
    if (const browse::TreeNode* selected = m_tree.selected())
        setCurrentItem(itemOf(selected));
}

void CatalogueTreeWidget::addItems(QTreeWidgetItem* parentItem, const browse::TreeNode& node)
{
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    // Only the node's address is stored; the item does not own the node.
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<const void*>(&node)));
    item->setText(0, node.caption);
    if (m_toolTips)
        item->setToolTip(0, node.caption);
    m_items.insert(&node, item);
    for (const auto& child : node.children)
        addItems(item, *child);
    item->setExpanded(node.expanded);
}

// Changes only texts and tool tips of existing items; the set of items and their expansion stay.
void CatalogueTreeWidget::showCaptions()
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        it.value()->setText(0, it.key()->caption);
        if (m_toolTips)
            it.value()->setToolTip(0, it.key()->caption);
    }
}

// mouseDown receives every button, right included, with its modifiers.
void CatalogueTreeWidget::mousePressEvent(QMouseEvent* event)
{
    // A right click shows the selected node's code; it does not select the node under the pointer.
    if (event->button() != Qt::RightButton)
        QTreeWidget::mousePressEvent(event);
    if (m_events.mouseDown)
        m_events.mouseDown(event->button(), event->modifiers());
}

void CatalogueTreeWidget::keyPressEvent(QKeyEvent* event)
{
    // Without a mouse: the arrows walk the tree, Return or Space opens the node walked to as a click does.
    const int key = event->key();
    // Only when an item is current; otherwise these keys go to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
        if (m_events.click)
            m_events.click();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// Taking focus when the pointer enters lets the arrow keys walk the tree without a click first.
void CatalogueTreeWidget::enterEvent(QEnterEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QTreeWidget::enterEvent(event);
}

} // namespace duxo::ui
