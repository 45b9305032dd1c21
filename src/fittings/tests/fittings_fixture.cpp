/*
 * Implements the test session and the mesh comparisons used by the fittings tests. The Session
 * constructor attaches the fittings, turns four routines of the window and views into recorders
 * that append their names to `calls`, starts the planner on the changed catalogue copy, and then
 * clears `calls`. place, record and setRecord all work through tablePOS, whose current record is
 * whatever the last locate left there. parts, catalogueMesh and refitted supply nodes and meshes
 * for sameMesh and sameShape, which compare objects pairwise in order, to within 0.001.
 */
#include "fittings_fixture.h"

#include "fittings/attach.h"

#include "app/startup.h"
#include "catalogue/database.h"
#include "catalogue/tests/fixture.h"
#include "engine/mesh3ds.h"
#include "engine/nodes.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace duxo::fittings::test {

namespace {

bool near(const QVector3D& a, const QVector3D& b)
{
    // Points closer than 0.001 count as equal, so float noise from scaling does not fail a
    // comparison: (1, 0, 0) and (1, 0.0005, 0) are near.
    return (a - b).length() < 1e-3f;
}

bool near(const QVector2D& a, const QVector2D& b)
{
    return (a - b).length() < 1e-3f;
}

template <typename T>
bool allNear(const std::vector<T>& a, const std::vector<T>& b)
{
    // A length mismatch fails before the loop, so the loop never indexes past the shorter vector.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

Session::Session(const QStringList& changes)
{
    attach(p);
    // Each pair is a routine slot of the planner and the name its recorder appends.
    const std::pair<std::function<void()>*, const char*> recorded[] = {
        {&p.routines.ABDECK, "ABDECK"},
        {&p.routines.AUFDECK, "AUFDECK"},
        {&p.routines.PHOTOMODUS, "PHOTOMODUS"},
        {&p.routines.timerSHADOWSTimer, "timerSHADOWSTimer"},
    };
    for (const auto& [hook, name] : recorded)
        *hook = [this, name] { calls << QString::fromLatin1(name); };
    // Start-up reads the catalogue copied into `copy` with `changes` applied; if it fails, the
    // scripted UI's messages explain why.
    const bool started = app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"),
                                         catalogue::test::changedCatalogue(copy, changes));
    EXPECT_TRUE(started) << ui.messages.join(u'\n').toStdString();
    // Start-up runs the hooked routines itself, so clearing here leaves `calls` holding only what
    // a test triggers.
    calls.clear();
}

engine::MeshNode& Session::place(const QString& artnr, float x, float y, std::optional<float> z)
{
    // With no `z` the flag is true and the height passed is 0, which is how a drop without a
    // height is loaded.
    engine::MeshNode* article = scene::LADEARTIKEL(p, artnr, x, y, z.value_or(0.0f), 0.0f, !z, zeros());
    EXPECT_NE(article, nullptr) << artnr.toStdString();
    // Writing the position records here is what lets record and setRecord find the article by its
    // name.
    EXPECT_TRUE(plans::generatePOS(p));
    EXPECT_TRUE(plans::updatePOS(p));
    return *article;
}

catalogue::TableDataset& Session::record(const engine::Node& article)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    // locate moves tablePOS onto the article's record, and the dataset itself is returned, so
    // reads refer to that record until something moves the table.
    EXPECT_TRUE(pos.locate(QStringLiteral("IDENT"), article.name())) << article.name().toStdString();
    return pos;
}

void Session::setRecord(const engine::Node& article, const QString& field, const QVariant& value)
{
    catalogue::TableDataset& pos = record(article);
    // A failing ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(pos.edit());
    ASSERT_TRUE(pos.setField(field, value));
    ASSERT_TRUE(pos.post());
}

std::vector<engine::MeshNode*> Session::parts(const engine::Node& article, const QString& prefix) const
{
    std::vector<engine::MeshNode*> found;
    for (const auto& child : article.children()) {
        // Children that are not MeshNodes are skipped even when their names match.
        if (auto* part = child->as<engine::MeshNode>(); part && part->name().startsWith(prefix))
            found.push_back(part);
    }
    return found;
}

engine::MeshData Session::catalogueMesh(const QString& ident)
{
    catalogue::Dataset& meshes = p.data->queryMESH;
    EXPECT_TRUE(meshes.locate(QStringLiteral("IDENT"), ident)) << ident.toStdString();
    // A blob that does not parse gives empty MeshData, which then fails a comparison on the object
    // count.
    return engine::read3ds(meshes.blob(QStringLiteral("3DS"))).value_or(engine::MeshData{});
}

engine::MeshData Session::refitted(const QString& ident, const scene::PartSize& size)
{
    // A fresh node makes the refit start from the catalogue mesh rather than from a mesh that was
    // already refitted.
    engine::MeshNode node;
    node.setMesh(catalogueMesh(ident));
    // zeros() gives zero texture offsets, so the texture coordinates match a front pass run with
    // zeros().
    scene::refitFront(node, size, zeros());
    return node.mesh();
}

namespace {

::testing::AssertionResult compare(const engine::MeshData& actual, const engine::MeshData& expected, bool texture)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " objects, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const engine::MeshObject& a = actual[i];
        const engine::MeshObject& e = expected[i];
        // Objects must match in order by name and vertices; texture coordinates are checked only
        // when `texture` is set, which sameShape leaves off.
        if (a.name != e.name || !allNear(a.vertices, e.vertices) || (texture && !allNear(a.texCoords, e.texCoords)))
            return ::testing::AssertionFailure() << "object " << i << " (" << a.name.toStdString() << ") differs";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult sameMesh(const engine::MeshData& actual, const engine::MeshData& expected)
{
    return compare(actual, expected, true);
}

::testing::AssertionResult sameShape(const engine::MeshData& actual, const engine::MeshData& expected)
{
    return compare(actual, expected, false);
}

} // namespace duxo::fittings::test
