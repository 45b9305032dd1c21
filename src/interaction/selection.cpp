/*
 * Helpers shared by the interaction handlers. They report which camera and tool button are active
 * and turn a viewer pixel into a room point. They also mark the current article, write an
 * article's placement and sizes into the properties panel's fields, and read those fields back as
 * numbers. All the state they touch lives in the Planner passed in.
 */
#include "selection.h"

#include "browse/browser.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "scene/article_ops.h"
#include "scene/room.h"

#include <cmath>

namespace duxo::interaction {

bool planningCamera(const planner::Planner& p)
{
    // The null check comes first. With no current camera and no planning camera, the bare
    // comparison would find two null pointers equal.
    return p.currentCamera && p.currentCamera == p.nodes.camAUF;
}

bool camera3D(const planner::Planner& p)
{
    return p.currentCamera && p.currentCamera == p.nodes.cam3D;
}

bool planningButtonDown(const planner::Planner& p)
{
    return p.controls.isDown(QStringLiteral("speedbuttonPLANEN"));
}

QVector3D roomPointAt(const planner::Planner& p, int x, int y)
{
    if (!p.currentCamera)
        return {};
    return engine::unproject(*p.currentCamera, p.viewerWidth, p.viewerHeight, x, y, 0.0f);
}

int roundHalfEven(double value)
{
    // Under the default rounding mode, std::nearbyint rounds ties to even, so 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(value));
}

void enablePlanningButtons(planner::Planner& p)
{
    for (const char* button : {"buttonDREHLINKS", "buttonDREHRECHTS", "button25LINKS", "button25RECHTS",
                               "button25vor", "button25back", "buttonPAPIERKORB"})
        p.controls.setEnabled(QLatin1StringView(button), true);
}

void markCurrentOnly(planner::Planner& p)
{
    // White goes first and aquamarine second, so the current article, which is also among the
    // placed ones, ends up marked.
    for (engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL))
        scene::setMark(*article, scene::kMarkWhite);
    if (engine::Node* current = p.currentArticle())
        scene::setMark(*current, scene::kMarkAquamarine);
    repaintSelector(p);
}

void repaintSelector(planner::Planner& p)
{
    if (p.browser)
        p.browser->selector.repaint();
}

void fillPanelPlacement(planner::Planner& p, const engine::Node& article)
{
    const QVector3D at = article.position();
    scene::setPanelValue(p, QStringLiteral("editXPOS"), at.x());
    scene::setPanelValue(p, QStringLiteral("editYPOS"), planY(at));
    scene::setPanelValue(p, QStringLiteral("editROLLANGLE"), article.rollAngle());
    scene::setPanelValue(p, QStringLiteral("editPITCHANGLE"), article.pitchAngle());
}

void fillPanel(planner::Planner& p, const engine::Node& article)
{
    fillPanelPlacement(p, article);
    scene::setPanelValue(p, QStringLiteral("editBREITE"), scene::REALBREITE(article));
    scene::setPanelValue(p, QStringLiteral("editTIEFE"), scene::REALTIEFE(article));
    // Unlike width and depth, the real height needs the planner.
    scene::setPanelValue(p, QStringLiteral("editHOEHE"), scene::REALHOEHE(p, article));
}

float panelValue(const planner::Planner& p, const QString& edit)
{
    // A text that readNumber rejects reads as 0. updateFORM1 takes 0 in a size field as the
    // catalogue size.
    return float(planner::readNumber(p.controls.text(edit), planner::numberLocale(p.german())).value_or(0.0));
}

void checkCollisionManager3(planner::Planner& p)
{
    scene::checkCollisionSet3(p);
}

} // namespace duxo::interaction
