/*
 * Shows the browse::Selector's rows as a virtual column of fixed-height cells in a
 * QAbstractScrollArea. The vertical scroll bar's value is the pixel offset of the viewport's top
 * within the column, and cell rectangles, hit tests and the painted range are all derived from it.
 * The selector model holds the current row: the widget changes it on presses and keys, and
 * repaints and rescrolls through a listener the model calls on each change. Mouse gestures become
 * the Events callbacks, with a press held in m_pressedRow until release decides between a click
 * and a drag release.
 */
#include "selector_widget.h"

#include "selector_cell_painter.h"

#include "browse/selector.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace duxo::ui {

namespace {

namespace cell = browse::cell;

} // namespace

SelectorWidget::SelectorWidget(browse::Selector& selector, Events events, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_selector(selector)
    , m_events(std::move(events))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(true);
    QPalette dark = viewport()->palette();
    dark.setColor(QPalette::Window, QColor(44, 44, 44));
    viewport()->setPalette(dark);
    // An arrow step scrolls a third of a cell height.
    verticalScrollBar()->setSingleStep(cell::kHeight / 3);

    // A Rows change first resizes the scroll range so that ensureVisible can then reach the
    // current row within the new range; a Cells change only repaints and leaves the scroll
    // position alone.
    m_selector.addListener([this](browse::Selector::Change change) {
        if (change == browse::Selector::Change::Rows)
            updateScrollRange();
        if (change != browse::Selector::Change::Cells)
            ensureVisible(m_selector.currentRow());
        viewport()->update();
    });
    // Sets a first range before any resize; resizeEvent sets it again once the viewport has its
    // real height.
    updateScrollRange();
}

QSize SelectorWidget::sizeHint() const
{
    // Wide enough for one cell beside the always-on scroll bar and tall enough for kVisibleCells
    // whole cells.
    return {cell::kWidth + verticalScrollBar()->sizeHint().width(), cell::kHeight * cell::kVisibleCells};
}

int SelectorWidget::rowAt(QPoint viewportPoint) const
{
    // Points right of the cell column, in the empty strip of a wider viewport, hit no row.
    if (viewportPoint.x() < 0 || viewportPoint.x() >= cell::kWidth)
        return -1;
    const int y = viewportPoint.y() + verticalScrollBar()->value();
    // The scroll offset turns viewport y into column y; with 93-pixel cells, y 50 at offset 200 is
    // 250, row 2. A negative y is caught here because integer division would round it towards row
    // 0.
    const int row = y >= 0 ? y / cell::kHeight : -1;
    return row < m_selector.rowCount() ? row : -1;
}

QRect SelectorWidget::cellRect(int row) const
{
    // Row top minus the scroll offset, so rows above the view get a negative y.
    return {0, row * cell::kHeight - verticalScrollBar()->value(), cell::kWidth, cell::kHeight};
}

void SelectorWidget::ensureVisible(int row)
{
    if (row < 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int top = row * cell::kHeight;
    // A row above the view is brought to the top edge and one below it to the bottom edge; a row
    // already wholly visible leaves the bar unchanged.
    if (top < bar->value())
        bar->setValue(top);
    else if (top + cell::kHeight > bar->value() + viewport()->height())
        bar->setValue(top + cell::kHeight - viewport()->height());
}

void SelectorWidget::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    // A page step equal to the viewport height makes a click in the trough scroll one screen.
    bar->setPageStep(viewport()->height());
    // The maximum is the column's height less the viewport's, so the last cell ends at the bottom
    // edge; e.g. 10 rows of 93 in a 651-pixel viewport give 930 − 651 = 279, and when every row
    // fits the range is 0.
    bar->setRange(0, std::max(0, m_selector.rowCount() * cell::kHeight - viewport()->height()));
}

void SelectorWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect dirty = event->rect();
    const int scroll = verticalScrollBar()->value();
    // Only rows crossing the dirty rectangle are painted; with no rows, last is −1 and the loop
    // does not run.
    const int first = std::max(0, (dirty.top() + scroll) / cell::kHeight);
    const int last = std::min(m_selector.rowCount() - 1, (dirty.bottom() + scroll) / cell::kHeight);
    for (int row = first; row <= last; ++row) {
        paintSelectorCell(painter, cellRect(row), m_selector.cell(row));
        ++m_paintedCells;
    }
    // With the keyboard focus the current cell is framed: Return places it.
    if (hasFocus() && m_selector.currentRow() >= 0) {
        painter.setPen(QPen(QColor(140, 200, 60), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn after every cell so no neighbour can cover it; the 1-pixel inset keeps the 2-pixel
        // pen inside the current cell.
        painter.drawRect(QRectF(cellRect(m_selector.currentRow())).adjusted(1, 1, -1, -1));
    }
}

void SelectorWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void SelectorWidget::mousePressEvent(QMouseEvent* event)
{
    // The pressed row is kept even if the callback or the model change scrolls the view, so
    // release compares against the row first pressed.
    m_pressedRow = rowAt(event->position().toPoint());
    if (m_pressedRow < 0)
        return;
    m_selector.setCurrentRow(m_pressedRow);
    if (m_events.mouseDown)
        m_events.mouseDown();
}

void SelectorWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Drag moves are reported only while a press began on a cell and the pointer is outside the
    // viewport; moves inside it produce nothing.
    if (m_pressedRow >= 0 && !viewport()->rect().contains(event->position().toPoint()) && m_events.dragMove)
        m_events.dragMove(event->globalPosition().toPoint(), event->buttons(), event->modifiers());
}

void SelectorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // std::exchange clears the press before any callback runs, so a release without a recorded
    // press does nothing.
    const int pressed = std::exchange(m_pressedRow, -1);
    if (pressed < 0)
        return;
    if (m_events.mouseUp)
        m_events.mouseUp();
    const QPoint at = event->position().toPoint();
    if (!viewport()->rect().contains(at)) {
        if (m_events.dragRelease)
            m_events.dragRelease(event->globalPosition().toPoint(), event->button(), event->modifiers());
    } else if (event->button() == Qt::LeftButton && rowAt(at) == pressed && m_events.click) {
        m_events.click();
    }
}

void SelectorWidget::keyPressEvent(QKeyEvent* event)
{
    const int current = m_selector.currentRow();
    // The page is the number of whole cells in the viewport, at least 1 so that PageUp and
    // PageDown always move.
    const int page = std::max(1, viewport()->height() / cell::kHeight);
    int row = current;
    switch (event->key()) {
    case Qt::Key_Up:
        row = current - 1;
        break;
    case Qt::Key_Down:
        row = current + 1;
        break;
    case Qt::Key_PageUp:
        row = current - page;
        break;
    case Qt::Key_PageDown:
        row = current + page;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = m_selector.rowCount() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        if (m_selector.rowCount() > 0 && m_events.place)
            m_events.place();
        return;
    default:
        // Unhandled keys go to the base class and leave the current row alone.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Clamping keeps the new row within 0 to rowCount − 1; e.g. PageDown from row 8 of 10 with a
    // page of 7 gives 15, clamped to 9.
    m_selector.setCurrentRow(std::clamp(row, 0, std::max(0, m_selector.rowCount() - 1)));
}

void SelectorWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The key (or Shift+F10) places, as Return does; the pointer's right button has no menu here.
    if (event->reason() == QContextMenuEvent::Keyboard && m_selector.rowCount() > 0 && m_events.place)
        m_events.place();
}

void SelectorWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints because the frame around the current cell depends on hasFocus().
    viewport()->update();
}

void SelectorWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void SelectorWidget::enterEvent(QEnterEvent* event)
{
    // Taking focus on hover lets the keys act on the selector as soon as the pointer is over it,
    // without a click.
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::enterEvent(event);
}

} // namespace duxo::ui
