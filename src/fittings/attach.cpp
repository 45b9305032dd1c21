/*
 * Binds the planner's routine slots to the fitting passes; each lambda captures the planner by
 * reference, so the planner must outlive its routines.
 */
#include "attach.h"

#include "front_pass.h"
#include "handles.h"

#include "planner/state.h"

namespace duxo::fittings {

void attach(planner::Planner& p)
{
    p.routines.FRONTWECHSEL = [&p] { FRONTWECHSEL(p); };
    p.routines.GRIFFWECHSEL = [&p](const QString& griff) { GRIFFWECHSEL(p, griff); };
    p.routines.fitArticle = [&p](engine::Node& article) { fitArticle(p, article); };
    p.routines.ANSCHLAGWECHSEL = [&p] { ANSCHLAGWECHSEL(p); };
}

} // namespace duxo::fittings
