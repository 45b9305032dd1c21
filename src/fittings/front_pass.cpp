#include "front_pass.h"

#include "cover.h"
#include "handles.h"

#include "catalogue/datasets.h"
#include "catalogue/queries.h"
#include "engine/nodes.h"
#include "planner/messages.h"
#include "planner/state.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/material_library.h"

#include <optional>

namespace duxo::fittings {

using engine::MeshNode;
using engine::Node;

namespace {

const QString kIdent = QStringLiteral("IDENT");

// A TRAVENO front this high or lower has its grip recess at the top, a higher one at the bottom.
constexpr float kUpperFrontHeight = 120.0f;

// The core and front type of a front colour, unchanged when FRONT does not have it.
void readFrontColour(planner::Planner& p, const QString& artnr, const QString& coreField, const QString& typeField)
{
    catalogue::Dataset& fronts = p.data->queryFRONT;
    if (!fronts.locate(QStringLiteral("ARTNR"), artnr))
        return;
    p.settings.assign(coreField, fronts.text(QStringLiteral("CORE")));
    p.settings.assign(typeField, fronts.text(QStringLiteral("FRONTTYP")));
}

// FRONTNR of the article's position record; 0, which names neither colour, without a record. The table
// stays on the record it stood on: the properties panel writes into that one.
int frontNumber(planner::Planner& p, const Node& article)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    const int current = pos.position();
    const int frontnr = pos.locate(kIdent, article.name()) ? pos.integer(QStringLiteral("FRONTNR")) : 0;
    pos.moveTo(current);
    return frontnr;
}

// The catalogue mesh of a front in a core: the core's own variant where the catalogue has one,
// otherwise the mesh named like the part.
QString frontMeshIdent(planner::Planner& p, const MeshNode& front, const QString& core)
{
    QString variant = front.name() + core;
    if (core == u"_ART" && front.absolutePosition().y() > kUpperFrontHeight)
        variant += QStringLiteral("_OBEN");
    return p.data->queryMESH.locate(kIdent, variant) ? variant : front.name();
}

// The front keeps its size: its extents before the reload are what the fresh 100 cm model is fitted
// to. A mesh that cannot be read leaves the front as it was.
void refit(planner::Planner& p, MeshNode& front, const QString& core, const scene::UniformRandom& random)
{
    const QVector3D size = front.localExtents().size();
    if (scene::loadMesh(p, front, frontMeshIdent(p, front, core)))
        scene::refitFront(front, {size.x(), size.z(), size.y()}, random);
}

// Glossy fronts reflect the room: type "1" lightly, type "2" darkly, any other not at all.
QString reflectionLayer(const QString& frontType)
{
    if (frontType == u"1")
        return QStringLiteral("matFRONTREF");
    if (frontType == u"2")
        return QStringLiteral("matFRONTREFDUNKEL");
    return {};
}

// The texture of the colour article `artnr` and the reflection of its front type. A colour the
// catalogue does not have, or whose texture it lacks, shows the question mark without reflection.
void loadFrontMaterial(planner::Planner& p, const QString& name, const QString& artnr, const QString& frontType)
{
    engine::Material* material = p.scene.materials().find(name);
    if (!material)
        return;
    const std::optional<QImage> picture = scene::colourPicture(p, artnr);
    material->texture.image = picture ? *picture : scene::texturePicture(p, catalogue::kFRAGEZEICHEN);
    material->secondTexture = picture ? reflectionLayer(frontType) : QString();
}

// By FRONTNR: 1 wears the main colour, 2 the accent; any other number leaves the material alone.
void fitFronts(planner::Planner& p, Node& article, const scene::UniformRandom& random)
{
    const int frontnr = frontNumber(p, article);
    const QString core = frontCore(p, article);
    for (const auto& child : article.children()) {
        if (auto* front = child->as<MeshNode>(); front && front->name().startsWith(u"F_"))
            refit(p, *front, core, random);
        if (child->name().contains(u"F_") && (frontnr == 1 || frontnr == 2))
            child->material().libMaterialName = frontnr == 1 ? QStringLiteral("matFRONT1") : QStringLiteral("matFRONT2");
    }
}

void assignFront(planner::Planner& p, int frontnr)
{
    underCover(p, [&p, frontnr] {
        const Node* article = p.currentArticle();
        if (!article)
            return;
        const QString name = article->name();
        catalogue::TableDataset& pos = p.data->tablePOS;
        if (!pos.locate(kIdent, name) || !pos.edit())
            return;
        pos.setField(QStringLiteral("FRONTNR"), frontnr);
        if (!pos.post())
            return;
        FRONTWECHSEL(p);
        planner::run(p.routines.PHOTOMODUS);
        // The properties panel writes into the record the table stands on.
        pos.locate(kIdent, name);
    });
}

} // namespace

QString frontCore(planner::Planner& p, const Node& article)
{
    return frontNumber(p, article) == 2 ? p.settings.aktFRONTCORE2 : p.settings.aktFRONTCORE;
}

void FRONTWECHSEL(planner::Planner& p, const scene::UniformRandom& random)
{
    planner::MessageBatch batch(p);
    planner::CurrentSettings& s = p.settings;
    readFrontColour(p, s.aktFRONT, QStringLiteral("FRONTCORE"), QStringLiteral("FRONTREF"));
    readFrontColour(p, s.aktFRONT2, QStringLiteral("FRONTCORE2"), QStringLiteral("FRONTREF2"));
    const scene::UniformRandom& draw = random ? random : scene::runRandom();
    for (Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL))
        fitFronts(p, *article, draw);

    loadFrontMaterial(p, QStringLiteral("matFRONT1"), s.aktFRONT, s.aktFRONTREF);
    loadFrontMaterial(p, QStringLiteral("matFRONT2"), s.aktFRONT2, s.aktFRONTREF2);
    GRIFFWECHSEL(p, s.aktGRIFF);
}

void fitArticle(planner::Planner& p, Node& article, const scene::UniformRandom& random)
{
    planner::MessageBatch batch(p);
    fitFronts(p, article, random ? random : scene::runRandom());
    fitHandles(p, article);
}

void buttonFRONT1Click(planner::Planner& p)
{
    assignFront(p, 1);
}

void buttonFRONT2Click(planner::Planner& p)
{
    assignFront(p, 2);
}

} // namespace duxo::fittings
