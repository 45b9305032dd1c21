#pragma once

#include "catalogue/datasets.h"
#include "engine/meshnode.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "scene/fitting.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace duxo::fittings::test {

// Texture offsets of nothing, so two fits of the same mesh give the same coordinates.
inline scene::UniformRandom zeros()
{
    return [] { return 0.0; };
}

// A planner started with the fittings attached, on a copy of the sample catalogue of the working
// directory changed by the statements `changes` (start-up empties the working tables, which other
// tests may be using). Start-up has run the front pass with the default colours and handle.
struct Session {
    explicit Session(const QStringList& changes = {});

    // Places an article as a drop does: loaded at plan (x, y), at its catalogue height or, when given,
    // at height z, with its position record written. It is the current article.
    engine::MeshNode& place(const QString& artnr, float x = 100.0f, float y = 0.0f, std::optional<float> z = {});
    // The article's position record, current in tablePOS.
    catalogue::TableDataset& record(const engine::Node& article);
    void setRecord(const engine::Node& article, const QString& field, const QVariant& value);
    // The article's part nodes whose names begin with `prefix`, in child order.
    std::vector<engine::MeshNode*> parts(const engine::Node& article, const QString& prefix) const;
    // The mesh of the catalogue record `ident`, parsed on its own.
    engine::MeshData catalogueMesh(const QString& ident);
    // That catalogue mesh refitted by the front pass's rules to `size`, without texture offsets.
    engine::MeshData refitted(const QString& ident, const scene::PartSize& size);

    QTemporaryDir copy;
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    QStringList calls; // the routines of the window and the views, in the order they ran
};

// Same object names, vertices and texture coordinates (to a thousandth).
::testing::AssertionResult sameMesh(const engine::MeshData& actual, const engine::MeshData& expected);
// The same without the texture coordinates, for fits with random texture offsets.
::testing::AssertionResult sameShape(const engine::MeshData& actual, const engine::MeshData& expected);

} // namespace duxo::fittings::test
