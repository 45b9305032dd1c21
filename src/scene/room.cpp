/*
 * Rebuilds the room from the three measures typed into the room panel. GERIERERAUM is the entry
 * point. It parses all three measures with the user's number locale and clamps them to the limits
 * in room.h. It stores them in aktRAUMBREITE, aktRAUMTIEFE and aktRAUMHOEHE and writes them back
 * to the edits. It warns about articles now outside, then calls placeRoomNodes to size and place
 * floor, floor mirror, ceiling, spot, walls and front mirrors and to set the texture repeats. Last
 * it resets the cameras and runs collision set 3. The generate button wraps it and marks the plan
 * modified only when a stored measure changed; cancel just hides the panel.
 */
#include "room.h"

#include "planner/numbers.h"

#include "camera_reset.h"

#include "engine/collision.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace duxo::scene {

namespace {

// Order is width, depth, height: GENERIERERAUM fills `typed` and writes the clamped values back by
// these same indices.
const std::array<QString, 3> kMeasureEdits{QStringLiteral("editRAUMBREITE"), QStringLiteral("editRAUMTIEFE"),
                                           QStringLiteral("editRAUMHOEHE")};

// Sets the named library material's texture scale to (s, t, 1); a name the library does not have
// is skipped without a message.
void setRepeat(engine::MaterialLibrary& library, const QString& name, float s, float t)
{
    if (engine::Material* m = library.find(name))
        m->texture.scale = {s, t, 1.0f};
}

// Only an article's origin corner is tested, against the new width and depth.
bool articlesOutside(const planner::Planner& p, float width, float depth)
{
    // Only direct children of freeformARTIKEL whose names contain "ARTIKEL" are tested; the first
    // one outside ends the search.
    for (const auto& child : p.nodes.freeformARTIKEL->children()) {
        const QVector3D at = child->position();
        // Strict comparisons: with width 300 an article at x 300 is inside and one at x 310 is
        // outside; with depth 400 a y of -450 is outside.
        if (child->name().contains(QStringLiteral("ARTIKEL")) && (at.x() > width || at.y() < -depth))
            return true;
    }
    return false;
}

// Expects the measures already clamped; the room runs over X 0..w, Y 0..h and Z 0..d.
void placeRoomNodes(planner::Planner& p, float w, float d, float h)
{
    planner::FixedNodes& n = p.nodes;
    engine::MaterialLibrary& library = p.scene.materials();

    n.cubeBODEN->setWidth(w);
    n.cubeBODEN->setDepth(d);
    n.cubeBODEN->setPosition({w / 2, n.cubeBODEN->position().y(), d / 2});
    // One repeat of the floor textures per metre.
    setRepeat(library, QStringLiteral("matRASTER"), d / 100, w / 100);
    setRepeat(library, QStringLiteral("matBODEN"), d / 100, w / 100);

    // The floor mirror is a flat piece, so the room depth goes into its height.
    n.mirrorBODEN->setWidth(w);
    n.mirrorBODEN->setHeight(d);
    n.mirrorBODEN->setPosition({w / 2, n.mirrorBODEN->position().y(), d / 2});

    // The ceiling cube is sized to the whole room volume and centred on it.
    n.cubeDECKE->setSize(w, h, d);
    n.cubeDECKE->setPosition({w / 2, h / 2, d / 2});

    // The spot stays at its height over the floor centre; its scale is one per 500 cm, so a 250 ×
    // 500 room gives (0.5, 1).
    n.emitterSPOT->setPosition({w / 2, n.emitterSPOT->position().y(), d / 2});
    n.emitterSPOT->setScale({w / 500, d / 500, n.emitterSPOT->scale().z()});

    // The walls stand outside the room, their inner faces on its boundary.
    n.cubeWANDVORN->setWidth(w);
    n.cubeWANDVORN->setHeight(h);
    // Half the wall's thickness before Z 0 puts its inner face on the room's front edge; the back
    // wall below uses the same thickness to reach past Z d.
    n.cubeWANDVORN->setPosition({w / 2, h / 2, -n.cubeWANDVORN->depth() / 2});
    n.cubeWANDHINTEN->setWidth(w);
    n.cubeWANDHINTEN->setHeight(h);
    n.cubeWANDHINTEN->setPosition({w / 2, h / 2, d + n.cubeWANDVORN->depth() / 2});
    n.cubeWANDLINKS->setDepth(d);
    n.cubeWANDLINKS->setHeight(h);
    n.cubeWANDLINKS->setPosition({-n.cubeWANDLINKS->width() / 2, h / 2, d / 2});
    n.cubeWANDRECHTS->setDepth(d);
    n.cubeWANDRECHTS->setHeight(h);
    n.cubeWANDRECHTS->setPosition({w + n.cubeWANDRECHTS->width() / 2, h / 2, d / 2});
    // Front and back walls repeat along width and height, side walls along depth and height, one
    // repeat per metre as on the floor.
    setRepeat(library, QStringLiteral("matWANDVORNHINTEN"), w / 100, h / 100);
    setRepeat(library, QStringLiteral("matWANDLINKSRECHTS"), d / 100, h / 100);

    // The front mirrors always stand 75 cm from the front and the left wall, whatever the room
    // size; the left one is turned 90° to run along the depth.
    n.mirrorFRONTVORN->setWidth(w);
    n.mirrorFRONTVORN->setHeight(h);
    n.mirrorFRONTVORN->setTurnAngle(0.0f);
    n.mirrorFRONTVORN->setPosition({w / 2, h / 2, 75});
    n.mirrorFRONTLINKS->setWidth(d);
    n.mirrorFRONTLINKS->setHeight(h);
    n.mirrorFRONTLINKS->setTurnAngle(90.0f);
    n.mirrorFRONTLINKS->setPosition({75, h / 2, d / 2});
}

} // namespace

bool GENERIERERAUM(planner::Planner& p)
{
    // Every measure is read before any is stored, so a typing error leaves the room as it was.
    std::array<double, 3> typed{};
    // Stops at the first text that does not parse, so the edits after it are not checked and
    // nothing is stored.
    for (std::size_t i = 0; i < kMeasureEdits.size(); ++i) {
        const QString text = p.controls.text(kMeasureEdits[i]);
        const std::optional<double> value = planner::readNumber(text, planner::numberLocale(p.german()));
        if (!value) {
            p.ui.message(planner::text(p, planner::texts::notANumber).arg(text));
            return false;
        }
        typed[i] = *value;
    }
    // Example: a typed width of 1000 becomes 900, a depth of 150 becomes 180, and a height of 400
    // becomes 350.
    p.aktRAUMBREITE = float(std::clamp(typed[0], double(kMinRoomSide), double(kMaxRoomSide)));
    p.aktRAUMTIEFE = float(std::clamp(typed[1], double(kMinRoomSide), double(kMaxRoomSide)));
    p.aktRAUMHOEHE = float(std::clamp(typed[2], double(kMinRoomHeight), double(kMaxRoomHeight)));
    const float w = p.aktRAUMBREITE;
    const float d = p.aktRAUMTIEFE;
    const float h = p.aktRAUMHOEHE;
    const QLocale numbers = planner::numberLocale(p.german());
    // The edits show the clamped values, so the text the user typed and the room built always
    // agree.
    p.controls.setText(kMeasureEdits[0], planner::exactText(w, numbers));
    p.controls.setText(kMeasureEdits[1], planner::exactText(d, numbers));
    p.controls.setText(kMeasureEdits[2], planner::exactText(h, numbers));

    // Tested before the nodes move and only warned about; the articles keep their positions.
    if (articlesOutside(p, w, d))
        p.ui.message(planner::text(p, planner::texts::articlesOutsideRoom));

    placeRoomNodes(p, w, d, h);

    // The reset ends with the planning camera's fit to the new room.
    Kameraszurcksetzen1Click(p);
    // The pair count it returns is not used here.
    checkCollisionSet3(p);
    return true;
}

void buttonGENERIERERAUMClick(planner::Planner& p)
{
    // Taken before GENERIERERAUM, which overwrites these three values.
    const std::array<float, 3> before{p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE};
    // On a bad number the panel stays open so the text can be corrected.
    if (!GENERIERERAUM(p))
        return;
    p.controls.setVisible(QStringLiteral("panelRAUM"), false);
    // The plan header keeps the room.
    if (before != std::array{p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE})
        p.markModified();
}

// The typed texts stay in the edits; the room and the stored measures are untouched.
void buttonABBRECHENClick(planner::Planner& p)
{
    p.controls.setVisible(QStringLiteral("panelRAUM"), false);
}

int checkCollisionSet3(planner::Planner& p)
{
    // A node without a parent gives an empty name, which contains no room name.
    const auto parentName = [](const engine::Node& node) {
        return node.parent() ? node.parent()->name() : QString();
    };
    int articlePairs = 0;
    engine::checkCollisions(p.scene.root(), 3, [&](engine::Node& object1, engine::Node& object2) {
        const QString cube = QStringLiteral("cube");
        // Pairs where both names contain "cube" are skipped; these cover the floor, ceiling and
        // wall cubes placed above.
        if (object1.name().contains(cube) && object2.name().contains(cube))
            return;
        const QString room = QStringLiteral("shadowvolumeHAUPT");
        // A pair is skipped if either node hangs under a node whose name contains
        // shadowvolumeHAUPT.
        if (parentName(object1).contains(room) || parentName(object2).contains(room))
            return;
        // Only pairs that passed both filters are counted; the count is the return value.
        ++articlePairs;
    });
    return articlePairs;
}

} // namespace duxo::scene
