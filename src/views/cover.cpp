#include "cover.h"

#include "planner/state.h"

namespace duxo::views {

namespace {

const QString kPanel = QStringLiteral("panelABDECK");
const QString kProgress = QStringLiteral("progressbarABDECK");

} // namespace

void ABDECK(planner::Planner& p)
{
    p.controls.setVisible(kPanel, true);
    p.ui.repaint();
}

void AUFDECK(planner::Planner& p)
{
    p.controls.setVisible(kPanel, false);
    coverProgress(p, 0);
    p.ui.processEvents();
}

void coverProgress(planner::Planner& p, int percent)
{
    // A progress bar keeps its position as its control's text.
    p.controls.setText(kProgress, QString::number(percent));
    // The bar alone: the whole window would draw the 3D view under the cover as well.
    p.ui.repaintControl(kProgress);
}

void render(planner::Planner& p)
{
    if (p.heldFrames == 0)
        p.ui.render();
    p.ui.processEvents();
}

HeldFrames::HeldFrames(planner::Planner& p)
    : m_p(p)
{
    ++m_p.heldFrames;
}

HeldFrames::~HeldFrames()
{
    --m_p.heldFrames;
}

} // namespace duxo::views
