// Every article of the sample catalogue HMZ.VCD (in the working directory) builds without a message:
// the catalogue's names, meshes, textures and connection texts fit what article loading expects.

#include "scene/article_loading.h"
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
                EXPECT_GT(part->objectCount(), 0) << artnr.toStdString() << " " << part->name().toStdString();
            }
        }
    }
    EXPECT_GT(parts, placeable.size());
}

} // namespace
} // namespace duxo::scene
