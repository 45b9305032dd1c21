#include "startup.h"

#include "catalogue/blobs.h"
#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/fixed_scene.h"
#include "scene/material_library.h"

namespace duxo::app {

namespace {

void readDefaultSettings(planner::Planner& p)
{
    // Only the first record counts; without one every setting is empty.
    const catalogue::Dataset& vorgabe = p.data->queryVORGABE;
    for (const QString& field : planner::CurrentSettings::vorgabeFields())
        p.settings.assign(field, vorgabe.text(field));
}

void loadCameraResetModel(planner::Planner& p)
{
    std::optional<engine::MeshData> mesh = catalogue::LADE3DSFROMADOBLOB(
        p.data->queryMESH, QStringLiteral("MESH_CameraReset"), QStringLiteral("3DS"),
        [&p](const QString& de, const QString& en) { p.ui.message(p.tr(de, en)); });
    if (mesh)
        p.nodes.freeformCameraReset->setMesh(std::move(*mesh));
}

QVector4D withLevel(const QVector4D& colour, float level)
{
    return {level, level, level, colour.w()};
}

// The lighting response of the furniture: the seven furniture materials and the article template get
// the planner's Ambient, Diffuse and Emission levels as their front colours; alpha stays.
void tuneFurnitureMaterials(planner::Planner& p)
{
    const auto tune = [&p](engine::Material& m) {
        m.front.ambient = withLevel(m.front.ambient, p.Ambient);
        m.front.diffuse = withLevel(m.front.diffuse, p.Diffuse);
        m.front.emission = withLevel(m.front.emission, p.Emission);
    };
    for (const QString& name : {QStringLiteral("matAPL"), QStringLiteral("matSOCKEL"), QStringLiteral("matNISCHE"),
                               QStringLiteral("matREGAL"), QStringLiteral("matKORPUS"), QStringLiteral("matFRONT1"),
                               QStringLiteral("matFRONT2")}) {
        if (engine::Material* m = p.scene.materials().find(name))
            tune(*m);
    }
    tune(p.nodes.freeformARTIKEL->material().own);
}

} // namespace

bool FormCreate(planner::Planner& p, const QString& sprache, const QString& sortiment,
                const QString& catalogueDirectory)
{
    scene::buildFixedScene(p);
    planner::initialTexts(p.controls);
    // The language is known before anything can fail, so a failure is reported in it.
    p.SPRACHE = sprache;
    const auto fail = [&p](const catalogue::DatabaseError& error) {
        p.ui.message(error.text(p.SPRACHE));
        return false;
    };
    // The window saves its two trees' items here, before anything changes them.
    p.ui.progress(30);
    p.captionFORM1 = planner::texts::captionFORM1.de;
    p.controls.setCaption(planner::kMainWindow, p.captionFORM1);

    if (std::optional<catalogue::DatabaseError> error = p.db->open(catalogueDirectory))
        return fail(*error);
    p.ui.progress(35);
    p.data = std::make_unique<catalogue::Datasets>(*p.db);
    // Whatever command moves, turns, resizes, refits, copies or deletes an article writes its position
    // record, so a change stored there is a change of the plan.
    p.data->tablePOS.setRecordChanged([&p] { p.markModified(); });
    p.JPGImage = std::make_unique<catalogue::JpgImage>(p.data->queryTEXTURE);
    if (std::optional<catalogue::DatabaseError> error =
            p.data->openAtStartup([&p](int percent) { p.ui.progress(percent); }))
        return fail(*error);

    readDefaultSettings(p);
    planner::run(p.routines.gentvKAT);
    planner::SPRACHWECHSEL(p);
    p.ui.progress(70);
    // The window arranges the panels that share space here.
    p.ui.progress(75);

    catalogue::Dataset& list = p.data->queryALIST;
    list.setQuery(catalogue::categoryQuery(p.settings.aktKATPLANEN));
    if (!list.open())
        return fail(list.lastError());
    list.locate(QStringLiteral("ARTNR"), p.artnrPLANEN);

    scene::LADETEXTUREN(p);
    p.ui.progress(80);
    tuneFurnitureMaterials(p);
    p.ui.progress(85);
    planner::run(p.routines.CREATECURSORS);
    loadCameraResetModel(p);
    p.nodes.mirrorBODEN->setVisible(false);
    p.nodes.hudBODENREF->setVisible(false);
    p.ui.progress(90);

    planner::run(p.routines.FRONTWECHSEL);
    planner::run(p.routines.LADESORTIMENT, sortiment);
    return true;
}

} // namespace duxo::app
