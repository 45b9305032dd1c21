#pragma once

#include "interaction/shift_state.h"

#include "catalogue/datasets.h"
#include "engine/meshnode.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVector2D>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace duxo::interaction::test {

inline constexpr ShiftState kLeft = ShiftMember::Left;
inline constexpr ShiftState kRight = ShiftMember::Right;

// A planner started on a copy of the sample catalogue (changed by `changes`) with the catalogue,
// fittings and views attached, in the planning view of a 1280 × 1024 viewer with the planning camera
// fitted to the 500 × 500 room (600 / 0.88 cm across the 1280 pixels), the window's initial options and
// step sizes set.
struct Session {
    // `changes`: statements run on the catalogue copy before start-up.
    explicit Session(const QStringList& changes = {});

    // Places an article as the catalogue would: loaded at plan (x, y, z) with roll `roll`, its record
    // written, the planning look applied. Not selected; the plan counts as saved.
    engine::MeshNode& place(const QString& artnr, float x, float y, float z = 0.0f, float roll = 0.0f);
    // The pixel over the floor point (room X, room Z).
    QPoint pixel(float roomX, float roomZ) const;
    // The middle of the article's footprint in plan coordinates (X, Y).
    QVector2D middle(const engine::Node& article) const;
    // Plan coordinates (X, Y) of the article's origin.
    static QVector2D plan(const engine::Node& article);
    // The article's position record, current in tablePOS; false when it has none.
    bool hasRecord(const engine::Node& article);
    double recordValue(const engine::Node& article, const QString& field);
    // Opens the selector's list on a category and puts it on an article, as a press on its thumbnail does.
    void pressThumbnail(const QString& kat, const QString& artnr);

    void press(QPoint at, ShiftState shift = kLeft, Qt::MouseButton button = Qt::LeftButton);
    void move(QPoint at, ShiftState shift = kLeft);
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton);

    QTemporaryDir copy;
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
};

} // namespace duxo::interaction::test
