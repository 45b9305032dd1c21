#pragma once

// A planner started on a copy of the sample catalogue with the fittings passes, with the plan-file
// commands driven the way the menu drives them and the article placement a drop does. The cover panel
// is shown and removed the way the view modes do it.

#include "plan_files_fixture.h"

#include "browse/tests/browse_fixture.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace duxo::plans::test {

struct PlanSession : browse::test::Session {
    explicit PlanSession(const char* sprache = "D", const char* sortiment = "A")
        : Session(QLatin1StringView(sprache), QLatin1StringView(sortiment))
    {
        fittings::attach(p);
        p.routines.ABDECK = [this] { p.controls.setVisible(QStringLiteral("panelABDECK"), true); };
        p.routines.AUFDECK = [this] { p.controls.setVisible(QStringLiteral("panelABDECK"), false); };
        ui.messages.clear();
    }

    QString path(const char* name) const { return files.filePath(QLatin1StringView(name)); }

    // Dropped into the plan: loaded at its catalogue height, its record appended and written.
    engine::MeshNode& place(const char* artnr, float x, float y)
    {
        engine::MeshNode* article = scene::LADEARTIKEL(p, QLatin1StringView(artnr), x, y, 0, 0, true);
        if (!article)
            throw std::runtime_error(std::string("not loaded: ") + artnr);
        EXPECT_TRUE(generatePOS(p));
        EXPECT_TRUE(updatePOS(p));
        return *article;
    }

    // Writes the sizes a resize in the properties panel stores, and the node's scale.
    void resize(engine::Node& article, const QVector3D& factors, const QVector3D& sizes)
    {
        article.setScale(factors);
        catalogue::TableDataset& pos = p.data->tablePOS;
        ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), article.name()));
        ASSERT_TRUE(pos.edit());
        pos.setField(QStringLiteral("BREITE"), double(sizes.x()));
        pos.setField(QStringLiteral("TIEFE"), double(sizes.y()));
        pos.setField(QStringLiteral("HOEHE"), double(sizes.z()));
        ASSERT_TRUE(pos.post());
    }

    bool save(const QString& file)
    {
        ui.fileNames.push_back(file);
        return SpeichernClick(p);
    }
    void open(const QString& file)
    {
        ui.fileNames.push_back(file);
        oeffnenClick(p);
    }

    std::vector<engine::Node*> articles() const { return scene::articleNodes(*p.nodes.freeformARTIKEL); }
    QStringList articleNames() const
    {
        QStringList names;
        for (const engine::Node* article : articles())
            names << article->name();
        return names;
    }

    QTemporaryDir files;
};

} // namespace duxo::plans::test
