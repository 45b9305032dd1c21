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
    p.ui.repaint();
}

void render(planner::Planner& p)
{
    p.ui.render();
    p.ui.processEvents();
}

} // namespace duxo::views
