#pragma once

// A planner with its fixed scene for the scene tests, and the pieces of a catalogue they need.

#include "scene/fixed_scene.h"

#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "catalogue/tests/fixture.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace duxo::scene::test {

struct ScenePlanner {
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};

    ScenePlanner() { buildFixedScene(p); }

    // Connects to the fixture's catalogue and opens the datasets as start-up does.
    void connect(catalogue::test::CatalogueFixture& fixture)
    {
        fixture.open(*p.db);
        p.data = std::make_unique<catalogue::Datasets>(*p.db);
        p.JPGImage = std::make_unique<catalogue::JpgImage>(p.data->queryTEXTURE);
        const std::optional<catalogue::DatabaseError> error = p.data->openAtStartup();
        ASSERT_FALSE(error) << error->en.toStdString();
    }

    // An article node at plan (x, y) with the collision box article loading gives it.
    engine::MeshNode& addArticle(const QString& name, float x, float y, float width = 60, float depth = 56,
                                 float height = 85)
    {
        auto& article = p.nodes.freeformARTIKEL->addNew<engine::MeshNode>(name);
        article.setPosition({x, -y, 0});
        auto& box = article.addNew<engine::BoxNode>(QStringLiteral("COLBOX"));
        box.setPosition({width / 2, -depth / 2, height / 2});
        // Width, height and depth of the box run along article x, z and y.
        box.setDirection({0, -1, 0});
        box.setUp({0, 0, 1});
        box.setSize(width - 0.3f, height - 0.3f, depth - 0.3f);
        box.setVisible(false);
        box.setCollisionBehaviours(p.nodes.collision1->collisionBehaviours());
        return article;
    }
};

// A texture record whose picture is `width` pixels wide, so a test can tell the pictures apart by size
// (JPEG does not keep colours exactly).
inline void addTexture(catalogue::test::CatalogueFixture& fixture, const QString& ident, int width)
{
    QImage image(width, 2, QImage::Format_RGB888);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG"));
    fixture.insert(QStringLiteral("TEXTURE"), {{QStringLiteral("IDENT"), ident}, {QStringLiteral("JPG"), bytes}});
}

// A colour article as the catalogue gives it: ARTNR and ARTNRNEU alike, its texture in MAP, its gloss
// code in SHAPE.
inline void addColour(catalogue::test::CatalogueFixture& fixture, const QString& artnr, const QString& map,
                      const QString& shape)
{
    fixture.insert(QStringLiteral("ALIST"), {{QStringLiteral("ARTNR"), artnr},
                                             {QStringLiteral("ARTNRNEU"), artnr},
                                             {QStringLiteral("MAP"), map},
                                             {QStringLiteral("SHAPE"), shape}});
}

} // namespace duxo::scene::test
