#include "mirrors.h"

#include "self_lit.h"

#include "engine/nodes.h"
#include "planner/state.h"

#include <functional>

namespace duxo::views {

namespace {

using TurnRange = std::function<bool(float turn)>;

const TurnRange kFrontRight = [](float t) { return t >= 0.0f && t < 90.0f; };
const TurnRange kFrontLeft = [](float t) { return t >= -90.0f && t < 0.0f; };
const TurnRange kBackLeft = [](float t) { return t > -180.0f && t <= -90.0f; };
const TurnRange kBackRight = [](float t) { return t >= 90.0f && t < 180.0f; };

// A pane whose window stands at roll `roll` and whose mirrored state is `mirrored` changes to the
// opposite state.
struct PaneRule {
    float roll;
    bool mirrored;
};

struct PaneRow {
    TurnRange applies;
    PaneRule first;
    PaneRule second;
};

// Applied in this order; a turn of exactly -90 falls into two rows.
const PaneRow kPaneRows[] = {
    {kFrontRight, {90.0f, true}, {0.0f, false}},
    {kFrontLeft, {0.0f, true}, {-90.0f, false}},
    {kBackLeft, {180.0f, false}, {-90.0f, true}},
    {kBackRight, {180.0f, true}, {90.0f, false}},
};

void flipPane(engine::Node& pane)
{
    engine::Texture& texture = pane.material().own.texture;
    texture.image = mirroredPicture(texture.image);
    pane.setTag(pane.tag() == 1 ? 0 : 1);
}

void turnPane(engine::Node& window, float turn)
{
    engine::Node* pane = windowPane(window);
    if (!pane)
        return;
    pane->setVisible(true);
    const float roll = engine::rightAngleRoll(window.rollAngle());
    for (const PaneRow& row : kPaneRows) {
        if (!row.applies(turn))
            continue;
        for (const PaneRule& rule : {row.first, row.second}) {
            if (roll == rule.roll && (pane->tag() == 1) == rule.mirrored)
                flipPane(*pane);
        }
    }
}

// Where the front mirrors stand: the front wall's mirror turned `frontTurn` at depth `frontZ`, the side
// wall's mirror turned `sideTurn` at `sideX`.
struct MirrorPlaces {
    float frontTurn;
    float frontZ;
    float sideTurn;
    float sideX;
};

void placeFrontMirrors(planner::Planner& p, float turn)
{
    const float width = p.aktRAUMBREITE;
    const float depth = p.aktRAUMTIEFE;
    const std::pair<TurnRange, MirrorPlaces> rows[] = {
        {kFrontRight, {0.0f, 60.0f, 90.0f, 60.0f}},
        {kBackLeft, {-180.0f, depth - 60.0f, -90.0f, width - 60.0f}},
        {kFrontLeft, {0.0f, 60.0f, -90.0f, width - 75.0f}},
        {kBackRight, {-180.0f, depth - 60.0f, 90.0f, 60.0f}},
    };
    // A later row overrides an earlier one.
    const MirrorPlaces* places = nullptr;
    for (const auto& [applies, row] : rows) {
        if (applies(turn))
            places = &row;
    }
    if (!places)
        return;
    engine::MirrorNode& front = *p.nodes.mirrorFRONTVORN;
    front.setTurnAngle(places->frontTurn);
    front.setPosition({front.position().x(), front.position().y(), places->frontZ});
    engine::MirrorNode& side = *p.nodes.mirrorFRONTLINKS;
    side.setTurnAngle(places->sideTurn);
    side.setPosition({places->sideX, side.position().y(), side.position().z()});
}

} // namespace

void FENSTERANDFRONTMIRROR(planner::Planner& p)
{
    const float turn = p.nodes.cubeRAUMFIX->turnAngle();
    for (engine::Node* window : selfLitWindows(p))
        turnPane(*window, turn);
    placeFrontMirrors(p, turn);
}

} // namespace duxo::views
