// Every article of the sample catalogue HMZ.VCD (in the working directory) builds without a message and
// stands where it stands: the catalogue's names, meshes, textures, connection texts and part places fit
// what article loading expects.

#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/fixed_scene.h"

#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace duxo::scene {
namespace {

// How far a part may reach beyond its article's footprint: a grip bar or a door of an appliance.
constexpr float kReach = 3.0f;

// Parts that must stay within the footprint: all but handles, which stand out in front, and the frames
// and leaves of windows and doors, which sit in the wall.
bool standsInItsFootprint(const QString& artnr, const engine::MeshNode& part)
{
    return part.objectCount() > 0 && !part.name().contains(u"GRIFF") && !artnr.startsWith(u"xx");
}

// Every article of the sample catalogue builds, and its parts stand where the article stands.
TEST(SampleCatalogue, BuildsEveryArticleWithoutAMessage)
{
    planner::testing::ScriptedUi ui;
    planner::Planner p(ui);
    buildFixedScene(p);
    const std::optional<catalogue::DatabaseError> error = p.db->open();
    ASSERT_FALSE(error) << error->en.toStdString();
    p.data = std::make_unique<catalogue::Datasets>(*p.db);
    p.JPGImage = std::make_unique<catalogue::JpgImage>(p.data->queryTEXTURE);
    ASSERT_FALSE(p.data->openAtStartup());
    // The default handle, as the handle query stands on it after a handle change.
    p.settings.aktGRIFF = p.data->queryVORGABE.text(QStringLiteral("GRIFF"));
    ASSERT_TRUE(p.data->queryGRIFF.locate(QStringLiteral("ARTNR"), p.settings.aktGRIFF));

    // Colour items and handles are picked, not placed: they have no parts list.
    QStringList placeable;
    catalogue::Dataset& all = p.data->queryPLISTALLE;
    for (all.first(); !all.eof(); all.next()) {
        if (placeable.isEmpty() || placeable.last() != all.text(QStringLiteral("ARTNR")))
            placeable << all.text(QStringLiteral("ARTNR"));
    }
    ASSERT_GT(placeable.size(), 1000);

    int parts = 0;
    const auto inArticle = [](const engine::Node& part) {
        engine::Extents box;
        const engine::Extents own = part.localExtents();
        for (int corner = 0; corner < 8; ++corner)
            box.add(part.localMatrix().map(QVector3D(corner & 1 ? own.max.x() : own.min.x(),
                                                     corner & 2 ? own.max.y() : own.min.y(),
                                                     corner & 4 ? own.max.z() : own.min.z())));
        return box;
    };
    for (const QString& artnr : placeable) {
        const engine::MeshNode* article = LADEARTIKEL(p, artnr, 0, 0, 0, 0, true);
        ASSERT_NE(article, nullptr) << artnr.toStdString();
        EXPECT_TRUE(ui.messages.isEmpty()) << artnr.toStdString() << ": " << ui.messages.join(u'\n').toStdString();
        ui.messages.clear();
        EXPECT_EQ(article->name(), QStringLiteral("ARTIKEL_%1_%2").arg(artnr).arg(p.Counter)) << artnr.toStdString();
        EXPECT_GT(article->objectCount(), 0) << artnr.toStdString();
        for (const auto& child : article->children()) {
            if (const auto* part = child->as<engine::MeshNode>()) {
                ++parts;
                if (standsInItsFootprint(artnr, *part)) {
                    const engine::Extents box = inArticle(*part);
                    const float width = float(INFO(p, article, QStringLiteral("BREITE")).toDouble());
                    const float depth = float(INFO(p, article, QStringLiteral("TIEFE")).toDouble());
                    EXPECT_GE(box.min.x(), -kReach) << artnr.toStdString() << " " << part->name().toStdString();
                    EXPECT_LE(box.max.x(), width + kReach) << artnr.toStdString() << " " << part->name().toStdString();
                    EXPECT_GE(box.min.y(), -depth - kReach) << artnr.toStdString() << " " << part->name().toStdString();
                    EXPECT_LE(box.max.y(), kReach) << artnr.toStdString() << " " << part->name().toStdString();
                }
                EXPECT_GT(part->objectCount(), 0) << artnr.toStdString() << " " << part->name().toStdString();
            }
        }
    }
    EXPECT_GT(parts, placeable.size());
}

} // namespace
} // namespace duxo::scene
