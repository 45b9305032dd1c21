/*
 * Lays out and fills the two wall-distance strips for the current article. footprint turns the
 * article's position, real width and depth, and its roll snapped to a right angle into free
 * distances and extents in cm along both floor axes. ZEIGEWANDABSTAND projects those lengths
 * through the current camera into pixel sizes. It then writes each segment's place, size and
 * caption through place and show, and each write marks its control changed. The two outer strips
 * are placed and made visible even when the roll is no right angle; only their segments then keep
 * their last values.
 */
#include "wall_distance.h"

#include "selection.h"

#include "engine/camera.h"
#include "engine/nodes.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "scene/article_ops.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace duxo::interaction {

namespace {

// The free distances and extents of the article's footprint, in cm.
struct Footprint {
    float left, extentX, right;
    float front, extentZ, back;
};

// Picks the footprint by the snapped roll. At 0 the article runs +B along X and +T along Z from
// its position. At 90, X takes T and Z spans P - B to P. At 180 both extents run backwards. At
// -90, X runs back by T and Z forward by B. Example at roll 0 in a room 400 wide, with a = 100 and
// B = 60: left 100, extent 60, right 240. Any other roll gives nullopt.
std::optional<Footprint> footprint(const planner::Planner& p, const engine::Node& article)
{
    const float a = article.position().x();
    const float P = planY(article.position());
    const float B = scene::REALBREITE(article);
    const float T = scene::REALTIEFE(article);
    const float W = p.aktRAUMBREITE;
    const float D = p.aktRAUMTIEFE;
    const float roll = engine::rightAngleRoll(article.rollAngle());
    if (roll == 0.0f)
        return Footprint{a, B, W - a - B, P, T, D - P - T};
    if (roll == 90.0f)
        return Footprint{a, T, W - a - T, P - B, B, D - P};
    if (roll == 180.0f)
        return Footprint{a - B, B, W - a, P - T, T, D - P};
    if (roll == -90.0f)
        return Footprint{a - T, T, W - a, P, B, D - P - B};
    return std::nullopt;
}

// In the chosen language's decimal mark, as the panel beside it writes numbers.
QString distanceText(const QLocale& language, float value)
{
    // One decimal place, padded on the left with spaces to at least four characters: 12.5 stays,
    // 5.0 becomes " 5.0".
    return language.toString(value, 'f', 1).rightJustified(4);
}

void place(planner::Planner& p, const QString& name, int left, int top, int width, int height)
{
    planner::Control& control = p.controls[name];
    control.left = left;
    control.top = top;
    // A negative size, as from an article reaching past a wall, is stored as 0 while the position
    // is kept as given.
    control.width = std::max(width, 0);
    control.height = std::max(height, 0);
    p.controls.changed(name);
}

void show(planner::Planner& p, const QString& name, const QString& text)
{
    p.controls[name].caption = text;
    p.controls.changed(name);
}

} // namespace

void ZEIGEWANDABSTAND(planner::Planner& p)
{
    const engine::Node* article = p.currentArticle();
    // Without an article or a camera nothing is placed, shown or made visible.
    if (!article || !p.currentCamera)
        return;
    const engine::CameraNode& camera = *p.currentCamera;
    // The Y and Z of this node are held fixed in S, so only room X varies along the projected
    // line.
    const QVector3D origin = p.nodes.projectedtextureCAM->absolutePosition();
    const auto pixel = [&](const QVector3D& room) {
        return engine::project(camera, p.viewerWidth, p.viewerHeight, room).pixel;
    };
    // The window column onto which room X = v is projected; a length along either floor axis measures
    // S(length) - S(0) pixels, the plan's scale being the same on both.
    const auto S = [&](float v) { return pixel({v, origin.y(), origin.z()}).x(); };
    const float W = p.aktRAUMBREITE;
    const float D = p.aktRAUMTIEFE;

    // The strips stand on the viewer's panel, the viewer filling it from its top.
    const int stripTop = roundHalfEven(pixel(origin).y());
    // The window column of room X = 0; the segment widths below are measured from it, so they are
    // relative to the top strip's left edge.
    const int topLeft = roundHalfEven(S(0.0f));
    // abs keeps the width positive even if room X runs leftwards on screen; e.g. S(0) = 100 and
    // S(400) = 500 give 400.
    const int topWidth = std::abs(roundHalfEven(S(W) - topLeft));
    // Room depth measured on the X scale, made two pixels shorter.
    const int sideHeight = roundHalfEven(S(D)) - roundHalfEven(S(0.0f)) - 2;
    // The top strip sits 2 px down and is 19 high; the side strip is 40 wide at column 0, starting
    // at the projected origin's row.
    place(p, QStringLiteral("panelABSTANDOBEN"), topLeft, 2, topWidth, 19);
    place(p, QStringLiteral("panelABSTANDLINKS"), 0, stripTop, 40, sideHeight);

    if (const std::optional<Footprint> f = footprint(p, *article)) {
        // The free distance to the left wall is the footprint's smallest room X.
        const int leftWidth = roundHalfEven(S(f->left) - topLeft);
        // S(extentX) - topLeft is the pixel length of the extent, since S(0) equals topLeft up to
        // rounding.
        const int middleWidth = roundHalfEven(S(f->extentX) - topLeft);
        place(p, QStringLiteral("statictextLINKS"), 0, 0, leftWidth, 19);
        // The segments are laid end to end, with negative widths counted as 0 for positions. The
        // right one takes the remainder, so the three widths add up to topWidth.
        place(p, QStringLiteral("statictextMITTE"), std::max(leftWidth, 0), 0, middleWidth, 19);
        place(p, QStringLiteral("statictextRECHTS"), std::max(leftWidth, 0) + std::max(middleWidth, 0), 0,
              topWidth - leftWidth - middleWidth, 19);

        // Tests the raw roll angle, so the front segment loses its 2 px only at exactly ±90.
        const bool across = article->rollAngle() == 90.0f || article->rollAngle() == -90.0f;
        const int frontHeight = roundHalfEven(S(f->front)) - roundHalfEven(S(0.0f)) - (across ? 2 : 0);
        // Measured back from the far wall's row: S(D) - S(D - back).
        const int backHeight = roundHalfEven(S(D)) - roundHalfEven(S(D - f->back));
        // The middle takes what is left, so the three heights add up to sideHeight when front and
        // back are not negative.
        const int middleHeight = sideHeight - std::max(frontHeight, 0) - std::max(backHeight, 0);
        place(p, QStringLiteral("panelOBEN"), 0, 0, 40, frontHeight);
        place(p, QStringLiteral("panelMITTE"), 0, std::max(frontHeight, 0), 40, middleHeight);
        // Anchored to the bottom of the side strip rather than to the end of the middle segment.
        place(p, QStringLiteral("panelUNTEN"), 0, sideHeight - std::max(backHeight, 0), 40, backHeight);

        const QLocale language = planner::numberLocale(p.german());
        const auto measure = [&language](float value) { return distanceText(language, value); };
        show(p, QStringLiteral("statictextLINKS"), measure(f->left));
        show(p, QStringLiteral("statictextMITTE"), measure(f->extentX));
        show(p, QStringLiteral("statictextRECHTS"), measure(f->right));
        show(p, QStringLiteral("panelOBEN"), measure(f->front));
        show(p, QStringLiteral("panelMITTE"), measure(f->extentZ));
        show(p, QStringLiteral("panelUNTEN"), measure(f->back));
    }
    // Shown whether or not the footprint could be measured.
    p.controls.setVisible(QStringLiteral("panelABSTANDOBEN"), true);
    p.controls.setVisible(QStringLiteral("panelABSTANDLINKS"), true);
}

} // namespace duxo::interaction
