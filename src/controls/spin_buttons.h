#pragma once

#include <QWidget>

class QToolButton;

namespace duxo::controls {

// The up/down arrow pair at the right edge of a spin field: the upper half steps up, the lower
// half down, and both repeat while held. The arrows never take the focus: a click on them focuses
// the field that owns them, as a click on any unfocusable child does.
class SpinButtons : public QWidget {
    Q_OBJECT
public:
    explicit SpinButtons(QWidget* parent);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace duxo::controls
