/*
 * The progress bar is hidden before the cover goes up and shown again only after the cover comes
 * down.
 */
#include "cover.h"

#include "planner/state.h"

namespace duxo::fittings {

void underCover(planner::Planner& p, const std::function<void()>& work)
{
    const QString progress = QStringLiteral("progressbarABDECK");
    p.controls.setVisible(progress, false);
    planner::run(p.routines.ABDECK);
    work();
    planner::run(p.routines.AUFDECK);
    p.controls.setVisible(progress, true);
}

} // namespace duxo::fittings
