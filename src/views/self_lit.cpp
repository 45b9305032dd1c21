/*
 * Sorts the window and door items by name, moves them between the room group `freeformARTIKEL` and
 * `freeformSELFILUM`, and gives the panes of the windows under `freeformSELFILUM` their day or
 * night outside pictures from the parts list, along with the ceiling's day or night texture.
 * Windows still in the room group get no pane picture, because loadPanePictures only visits what
 * selfLitWindows finds.
 */
#include "self_lit.h"

#include "image_tools.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/article_ops.h"
#include "scene/material_library.h"

namespace duxo::views {

bool isWindow(const engine::Node& node)
{
    // A substring test, so "xxF" anywhere in the name counts.
    return node.name().contains(u"xxF");
}

bool isWindowOrDoor(const engine::Node& node)
{
    return isWindow(node) || node.name().contains(u"xxT");
}

void moveWindowsAndDoors(engine::Node& from, engine::Node& to)
{
    // Going from the last index down means a child that leaves `from` cannot shift a child still
    // waiting to be visited.
    for (int i = from.childCount() - 1; i >= 0; --i) {
        engine::Node* item = from.child(i);
        if (isWindowOrDoor(*item))
            item->moveTo(to);
    }
}

std::vector<engine::Node*> selfLitWindows(planner::Planner& p)
{
    std::vector<engine::Node*> windows;
    for (const auto& child : p.nodes.freeformSELFILUM->children()) {
        if (isWindow(*child))
            windows.push_back(child.get());
    }
    return windows;
}

engine::Node* windowPane(engine::Node& window)
{
    // loadPanePictures skips windows whose pane comes back null.
    return window.child(4);
}

QImage mirroredPicture(const QImage& picture)
{
    QImage mirrored = picture;
    SPIEGELNH(mirrored);
    return mirrored;
}

void loadPanePictures(planner::Planner& p, bool night)
{
    catalogue::Dataset& parts = p.data->queryPLISTALLE;
    for (engine::Node* window : selfLitWindows(p)) {
        engine::Node* pane = windowPane(*window);
        if (!pane)
            continue;
        // A lookup that fails leaves the parts list where it was, and that record's texture is taken.
        parts.locate(QStringLiteral("ARTNR"), scene::INFO(p, window, QStringLiteral("ARTNR")));
        QString ident = parts.text(QStringLiteral("EIGENMAT"));
        // The night picture's ident is the day ident with "NACHT" appended.
        if (night)
            ident += QStringLiteral("NACHT");
        const QImage picture = scene::texturePicture(p, ident);
        // Tag 1 shows the picture mirrored; any other tag shows it as loaded.
        pane->material().own.texture.image = pane->tag() == 1 ? mirroredPicture(picture) : picture;
    }
}

void loadCeiling(planner::Planner& p, bool night)
{
    engine::Material* ceiling = p.scene.materials().find(QStringLiteral("matDECKE"));
    // A scene without `matDECKE` leaves the ceiling unchanged.
    if (!ceiling)
        return;
    const QString& day = p.settings.aktDECKE;
    scene::loadFixedTexture(p, night ? scene::nightTextureIdent(day) : day, *ceiling);
}

} // namespace duxo::views
