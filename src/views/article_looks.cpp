/*
 * Changes how the placed articles appear in the scene: wall units shown or hidden by height,
 * article labels shown or hidden, and the switch to the 3D look. Each function walks the article
 * nodes that scene::articleNodes returns for the planner's freeformARTIKEL container, and for
 * labels also freeformGROUP, and toggles child nodes by name or by kind, so it depends on how the
 * children are named.
 */
#include "article_looks.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/article_ops.h"

namespace duxo::views {

namespace {

// Matched as a substring, so any child whose name contains this text counts as a label.
const QString kLabel = QStringLiteral("neuARTIKELTEXT");

// Handle slots are named by level ("U" lower, "O" upper) and side ("LINKS", "RECHTS"); the hinge tag
// tells which side's slots stay empty: 1 the right ones, 2 the left ones.
void hideUnusedHandleSlots(engine::Node& article)
{
    // Tag 0 or any value other than 1 and 2 leaves every handle slot visible.
    const QString side = article.tag() == 1 ? QStringLiteral("RECHTS")
                         : article.tag() == 2 ? QStringLiteral("LINKS")
                                              : QString();
    if (side.isEmpty())
        return;
    for (const auto& child : article.children()) {
        // Substring match: with tag 1 every child whose name contains "URECHTS" or "ORECHTS" is
        // hidden.
        if (child->name().contains(QStringLiteral("U") + side) || child->name().contains(QStringLiteral("O") + side))
            child->setVisible(false);
    }
}

} // namespace

bool isWallUnit(const engine::Node& article)
{
    // Only the z coordinate decides: z 150 counts as a wall unit, z 146.9 does not.
    return article.position().z() >= 147.0f;
}

void showWallUnits(planner::Planner& p, bool shown)
{
    // Only freeformARTIKEL is walked, so articles under freeformGROUP keep their visibility.
    for (engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
        if (isWallUnit(*article))
            article->setVisible(shown);
    }
}

void showArticleLabels(planner::Planner& p, bool shown)
{
    for (const engine::Node* container : {p.nodes.freeformARTIKEL, p.nodes.freeformGROUP}) {
        for (engine::Node* article : scene::articleNodes(*container)) {
            for (const auto& child : article->children()) {
                if (child->name().contains(kLabel))
                    child->setVisible(shown);
            }
        }
    }
}

void show3DLook(planner::Planner& p)
{
    showArticleLabels(p, false);
    for (engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
        // Only the alpha channel changes; the material's colour values stay as they were.
        article->material().own.front.diffuse.setW(0.0f);
        for (const auto& child : article->children()) {
            if (child->kind() == engine::NodeKind::Mesh)
                child->setVisible(true);
        }
        // Runs after the loop has shown every mesh child, so the handle slots hidden here stay
        // hidden.
        hideUnusedHandleSlots(*article);
    }
}

} // namespace duxo::views
