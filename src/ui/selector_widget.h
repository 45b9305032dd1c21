#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace duxo::browse {
class Selector;
}

namespace duxo::ui {

// The thumbnail selector: a column of 198 × 93 cells over the selector model, seven in view, scrolled
// smoothly. Only the cells in view are painted, so the whole catalogue can be listed. A press on a
// cell makes its record the current one; the window learns of presses, releases, clicks and of a
// press dragged outside the selector (to drop the article into the view), and of Return or the
// context-menu key, which place the current cell's article without a mouse.
class SelectorWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Events {
        std::function<void()> mouseDown; // selectorMouseDown
        std::function<void()> mouseUp;   // selectorMouseUp
        std::function<void()> click;     // selectorClick
        // The pointer moves or is released outside the selector while a cell is pressed; global pixels.
        std::function<void(QPoint global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)> dragMove;
        std::function<void(QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> dragRelease;
        // Return or the context-menu key on the current cell: its article is placed as a drop would.
        std::function<void()> place;
    };

    SelectorWidget(browse::Selector& selector, Events events, QWidget* parent = nullptr);

    // The row of the cell at a point of the viewport, or -1.
    int rowAt(QPoint viewportPoint) const;
    // The cell of `row` in viewport coordinates.
    QRect cellRect(int row) const;
    // Scrolls as little as needed to show the cell of `row`.
    void ensureVisible(int row);
    // How many cells were painted since the widget was made (for measuring).
    qint64 paintedCells() const { return m_paintedCells; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void updateScrollRange();

    browse::Selector& m_selector;
    Events m_events;
    int m_pressedRow = -1;
    qint64 m_paintedCells = 0;
};

} // namespace duxo::ui
