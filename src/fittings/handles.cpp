#include "handles.h"

#include "cover.h"
#include "front_pass.h"

#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "engine/nodes.h"
#include "planner/messages.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"
#include "scene/fitting.h"

#include <QImage>

#include <optional>

namespace duxo::fittings {

using engine::MeshNode;
using engine::Node;

namespace {

// Handles that run across the whole front: each slot has a mesh per size code.
bool widthDependent(const QString& griff)
{
    return griff == u"G510" || griff == u"G570" || griff == u"G590";
}

// Article loading names a slot by its mark, "_" and the size code, e.g. "GRIFFULINKS_45".
QString slotMeshIdent(const QString& griff, const scene::HandleSlot& slot, const QString& nodeName)
{
    QString ident = griff + slot.meshSuffix;
    if (widthDependent(griff))
        ident += u'_' + nodeName.mid(slot.name.size() + 1, 2);
    return ident;
}

void loadSlotMeshes(planner::Planner& p, MeshNode& node, const QString& griff)
{
    for (const scene::HandleSlot& slot : scene::handleSlots()) {
        if (node.name().contains(slot.name))
            scene::loadMesh(p, node, slotMeshIdent(griff, slot, node.name()));
    }
}

// How the slots of the current handle look: a library material, or the handle's own texture on a copy
// of the article template (no picture when its texture is missing: the slot keeps its own).
struct HandleLook {
    QString libMaterialName;
    bool ownTexture = false;
    std::optional<QImage> picture;
};

HandleLook handleLook(planner::Planner& p, const catalogue::Dataset& handle, const QString& griff)
{
    const QString mat = handle.text(QStringLiteral("MAT"));
    if (widthDependent(griff) || !mat.contains(u"EIGEN"))
        return {mat, false, std::nullopt};
    const QString ident = handle.text(QStringLiteral("EIGENMAT"));
    if (!p.data->queryTEXTURE.locate(QStringLiteral("IDENT"), ident)) {
        planner::report(p, QStringLiteral("Texture ") + ident + QStringLiteral(" not found"));
        return {{}, true, std::nullopt};
    }
    return {{}, true, p.JPGImage->picture()};
}

void applyLook(const planner::Planner& p, MeshNode& node, const HandleLook& look)
{
    engine::NodeMaterial& m = node.material();
    m.libMaterialName = look.libMaterialName;
    if (!look.ownTexture)
        return;
    const QImage kept = m.own.texture.image;
    m.own = p.nodes.freeformARTIKEL->material().own;
    m.own.texture.image = look.picture.value_or(kept);
    m.own.front.emission = {0.35f, 0.35f, 0.35f, 1.0f};
}

// The slots of an article whose fronts have grip recesses (the TRAVENO core "_ART") show "G000", no
// handle; the others the current handle.
void fitSlots(planner::Planner& p, Node& article, const HandleLook& look)
{
    const bool gripRecess = frontCore(p, article) == u"_ART";
    for (const auto& child : article.children()) {
        auto* slot = child->as<MeshNode>();
        if (!slot || !slot->name().contains(u"GRIFF"))
            continue;
        if (gripRecess) {
            scene::loadMesh(p, *slot, QStringLiteral("G000"));
            continue;
        }
        loadSlotMeshes(p, *slot, p.settings.aktGRIFF);
        applyLook(p, *slot, look);
    }
}

} // namespace

void GRIFFWECHSEL(planner::Planner& p, const QString& sGRIFF)
{
    planner::MessageBatch batch(p);
    catalogue::Dataset& handle = p.data->queryGRIFF;
    if (!handle.locate(QStringLiteral("ARTNR"), sGRIFF)) {
        planner::report(p, sGRIFF + QStringLiteral(" not found"));
        // The query still stands on the handle in use.
        if (handle.eof())
            return;
        p.settings.assign(QStringLiteral("GRIFF"), handle.text(QStringLiteral("ARTNR")));
    }

    const HandleLook look = handleLook(p, handle, p.settings.aktGRIFF);
    for (Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL))
        fitSlots(p, *article, look);
    // A range without handles has changed no handle.
    if (p.settings.aktFRONTCORE != u"_ART" && !scene::planningViewActive(p))
        planner::run(p.routines.timerSHADOWSTimer);
}

void fitHandles(planner::Planner& p, Node& article)
{
    catalogue::Dataset& handle = p.data->queryGRIFF;
    // A handle the catalogue does not have was reported by the pass that kept the one in use.
    if (!handle.locate(QStringLiteral("ARTNR"), p.settings.aktGRIFF) && handle.eof())
        return;
    fitSlots(p, article, handleLook(p, handle, p.settings.aktGRIFF));
}

void ANSCHLAGWECHSEL(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!article)
        return;
    if (article->tag() == 1)
        article->setTag(2);
    else if (article->tag() == 2)
        article->setTag(1);
}

void buttonANSCHLAGClick(planner::Planner& p)
{
    // The keys go on acting on the selected article after the flip.
    p.ui.focus(QStringLiteral("viewer3D"));
    underCover(p, [&p] {
        Node* article = p.currentArticle();
        // Only doors the catalogue hinges on side 1 can be hung the other way.
        if (!article || scene::INFO(p, article, QStringLiteral("ANSCHLAG")).toInt() != 1)
            return;
        ANSCHLAGWECHSEL(p);
        planner::run(p.routines.PHOTOMODUS);
        plans::updatePOS(p);
    });
}

} // namespace duxo::fittings
