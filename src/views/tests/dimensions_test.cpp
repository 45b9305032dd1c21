#include "views_fixture.h"

#include "views/dimensions.h"
#include "views/elevations.h"
#include "views/plan_dimensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace duxo::views::test {
namespace {

PlanItem item(PlanKind kind, double x0, double z0, double x1, double z1, double bottom = 0, double top = 92)
{
    return PlanItem{QStringLiteral("N"), QStringLiteral("N"), kind, QRectF(QPointF(x0, z0), QPointF(x1, z1)), bottom, top};
}

// A kitchen along the front and the left wall of a 500 × 400 room, a window in the front wall and an
// island of two base units.
RoomPlan twoWallKitchen()
{
    RoomPlan room;
    room.width = 500;
    room.depth = 400;
    room.items = {
        item(PlanKind::Base, 0, 0, 60, 60),         // corner: along both walls
        item(PlanKind::Base, 60, 0, 120, 60),
        item(PlanKind::Appliance, 180, 0, 240, 60), // a gap of 60 before it
        item(PlanKind::Upper, 60, 0, 120, 35, 147, 219),
        item(PlanKind::Upper, 120, 0, 180, 35, 147, 219),
        item(PlanKind::Window, 300, 0, 400, 10, 95, 215),
        item(PlanKind::Base, 0, 60, 60, 120.5),     // along the left wall
        item(PlanKind::Tall, 0, 300, 60, 360, 0, 221),
        item(PlanKind::Base, 200, 200, 260, 260),   // the island
        item(PlanKind::Base, 260, 200, 320, 260),
    };
    return room;
}

std::vector<double> measures(const Chain& chain)
{
    std::vector<double> m;
    for (std::size_t i = 0; i + 1 < chain.ticks.size(); ++i)
        m.push_back(chain.ticks[i + 1] - chain.ticks[i]);
    return m;
}

struct Expected {
    int group;
    ChainKind kind;
    std::vector<double> measures;
};

TEST(DimensionChains, WallsGetTheirChainsFromTheWallOutwardAndFreeBlocksTheirDistances)
{
    const std::vector<Chain> chains = planChains(twoWallKitchen());
    const std::vector<Expected> expected{
        {0, ChainKind::Articles, {60, 60, 60, 60, 260}},
        {0, ChainKind::Upper, {60, 60, 60, 320}}, // the wall units are not where the base units are
        {0, ChainKind::Openings, {100, 100}},    // the window is nearer the right-hand corner
        {0, ChainKind::Overall, {500}},
        {3, ChainKind::Articles, {60, 60.5, 179.5, 60, 40}},
        {3, ChainKind::Upper, {300, 60, 40}}, // the tall unit reaches up there, the rest is free
        {3, ChainKind::Overall, {400}},
        {-1, ChainKind::Free, {180}}, // the island to the right wall
        {-1, ChainKind::Free, {140}}, // and to the back wall
    };
    ASSERT_EQ(chains.size(), expected.size());
    for (std::size_t i = 0; i < chains.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chains[i].group, expected[i].group);
        EXPECT_EQ(chains[i].kind, expected[i].kind);
        const std::vector<double> m = measures(chains[i]);
        ASSERT_EQ(m.size(), expected[i].measures.size());
        for (std::size_t k = 0; k < m.size(); ++k)
            EXPECT_NEAR(m[k], expected[i].measures[k], 1e-9);
        if (chains[i].group >= 0 && chains[i].kind != ChainKind::Openings) {
            // Every wall chain adds up to the wall's length.
            const double length = chains[i].group % 2 == 0 ? 500 : 400;
            EXPECT_NEAR(std::accumulate(m.begin(), m.end(), 0.0), length, 1e-9);
        }
    }
    // The island stands closer to the right wall than to the left one.
    EXPECT_EQ(chains[7].origin, QPointF(320, 230));
}

TEST(DimensionChains, EqualUpperChainIsLeftOutAndEmptyWallsGetNone)
{
    RoomPlan room;
    room.items = {item(PlanKind::Base, 100, 0, 160, 60), item(PlanKind::Upper, 100, 0, 160, 35, 147, 219),
                  item(PlanKind::Base, 400, 200, 470, 260)}; // 30 cm from the right wall: free
    const std::vector<Chain> chains = planChains(room);
    std::vector<std::pair<int, ChainKind>> kinds;
    for (const Chain& c : chains)
        kinds.emplace_back(c.group, c.kind);
    EXPECT_EQ(kinds, (std::vector<std::pair<int, ChainKind>>{
                         {0, ChainKind::Articles}, {0, ChainKind::Overall}, {-1, ChainKind::Free}, {-1, ChainKind::Free}}));
    EXPECT_EQ(measures(chains[2]), std::vector<double>{30});
    EXPECT_EQ(measures(chains[3]), std::vector<double>{200});
}

TEST(DimensionChains, MeasuresAreWrittenAsTheLanguageWritesThem)
{
    const QLocale de(QLocale::German), en(QLocale::English);
    const struct {
        double cm;
        const QLocale& locale;
        const char* text;
    } cases[] = {{60, de, "60"}, {12.5, de, "12,5"}, {12.5, en, "12.5"}, {59.96, de, "60"},
                 {1234.25, de, "1234,3"}, {0.04, en, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(measureText(c.cm, c.locale), QString::fromLatin1(c.text)) << c.cm;
}

TEST(DimensionLayout, TextsNeverOverlapStayOutsideTheRoomAndRowsGoOutward)
{
    RoomPlan room = twoWallKitchen();
    // Tight stretches: a 2 cm filler gap and a 5 cm filler beside the corner unit.
    room.items.push_back(item(PlanKind::Base, 242, 0, 247, 60));
    const std::vector<Chain> chains = planChains(room);
    DimensionStyle style;
    style.firstRow = 12;
    style.textHeight = 12;
    style.textWidth = [](const QString& t) { return 7.0 * t.size(); };
    const QTransform toDevice = QTransform::fromScale(1.5, 1.5).translate(100, 100);
    const DimensionDrawing drawing = layoutDimensions(chains, toDevice, style, QLocale(QLocale::German));

    const QRectF roomOnDevice = toDevice.mapRect(QRectF(0, 0, room.width, room.depth));
    std::size_t labels = 0;
    for (const Chain& c : chains)
        labels += c.ticks.size() - 1;
    ASSERT_EQ(drawing.labels.size(), labels);
    for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
        const DimensionLabel& a = drawing.labels[i];
        EXPECT_EQ(a.text, measureText(a.value, QLocale(QLocale::German)));
        if (a.kind != ChainKind::Free)
            EXPECT_FALSE(roomOnDevice.intersects(a.box.adjusted(0.5, 0.5, -0.5, -0.5))) << a.text.toStdString();
        for (std::size_t j = i + 1; j < drawing.labels.size(); ++j)
            EXPECT_FALSE(a.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(drawing.labels[j].box))
                << a.text.toStdString() << " / " << drawing.labels[j].text.toStdString();
    }
    // The front wall's chains lie above the room, each row further out than the one before.
    std::vector<double> rows;
    for (const DimensionStroke& s : drawing.strokes)
        if (!s.tick && s.line.dy() == 0 && s.line.y1() < roomOnDevice.top() && s.line.length() > 50)
            rows.push_back(s.line.y1());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend()));
}

TEST(Elevations, EachWallWithArticlesSeenFromTheRoomWithWidthAndHeightChains)
{
    RoomPlan room = twoWallKitchen();
    room.height = 250;
    const std::vector<Elevation> walls = elevations(room);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].wall, Wall::Front);
    EXPECT_EQ(walls[1].wall, Wall::Left);
    // Facing the left wall the front wall is on the right: the corner unit stands at its right-hand end.
    const auto corner = std::find_if(walls[1].items.begin(), walls[1].items.end(),
                                     [](const ElevationItem& i) { return i.kind == PlanKind::Base && i.to == 400; });
    ASSERT_NE(corner, walls[1].items.end());
    EXPECT_EQ(corner->from, 340);
    EXPECT_EQ(walls[0].items.front().kind, PlanKind::Window) << "openings are drawn first, under the units";

    const std::vector<Chain> chains = elevationChains(walls[0]);
    std::vector<std::pair<ChainKind, std::vector<double>>> got;
    for (const Chain& c : chains)
        got.emplace_back(c.kind, measures(c));
    const std::vector<std::pair<ChainKind, std::vector<double>>> expected{
        {ChainKind::Articles, {60, 60, 60, 60, 260}},
        {ChainKind::Overall, {500}},
        {ChainKind::Upper, {60, 60, 60, 320}},
        // floor, plinth, worktop, wall units' bottom and top, ceiling
        {ChainKind::Heights, {10, 82, 55, 72, 31}},
    };
    EXPECT_EQ(got, expected);
    // The left wall has no wall units: its heights run over the tall unit's top.
    EXPECT_EQ(measures(elevationChains(walls[1]).back()), (std::vector<double>{10, 82, 129, 29}));
}

TEST(PlanReading, ArticlesAreReadWithTheirKindAndFootprintAtEveryRightAngle)
{
    Session s;
    s.place(QStringLiteral("U6065L"), 0, 0, 0);
    s.place(QStringLiteral("U6065L"), 0, 60, 90);
    s.place(QStringLiteral("U6065L"), 300, 300, 180);
    s.place(QStringLiteral("H6073L"), 60, 0, 0);
    s.place(QStringLiteral("S6017A"), 440, 100, -90);
    s.place(QStringLiteral("xxF120"), 200, 0, 0);
    s.place(QStringLiteral("DEKOTISCH120"), 190, 300, 180);
    PlanReader reader;
    const RoomPlan room = reader.read(s.p);
    ASSERT_EQ(room.items.size(), 7u);
    const double any = std::nan("");
    const struct {
        PlanKind kind;
        double left, top, right, bottom;
    } expected[] = {
        {PlanKind::Base, 0, 0, 60, 65},
        {PlanKind::Base, 0, 0, 65, 60}, // turned: its back against the left wall
        {PlanKind::Base, 240, 235, 300, 300},
        {PlanKind::Upper, 60, 0, 120, 35},
        {PlanKind::Tall, any, 100, 440, 160},
        {PlanKind::Window, 200, 0, 320, 10},
        {PlanKind::Loose, 70, any, 190, 300},
    };
    for (std::size_t i = 0; i < room.items.size(); ++i) {
        SCOPED_TRACE(room.items[i].artnr.toStdString());
        EXPECT_EQ(room.items[i].kind, expected[i].kind);
        const QRectF& f = room.items[i].footprint;
        const double got[] = {f.left(), f.top(), f.right(), f.bottom()};
        const double want[] = {expected[i].left, expected[i].top, expected[i].right, expected[i].bottom};
        for (int k = 0; k < 4; ++k)
            if (!std::isnan(want[k]))
                EXPECT_NEAR(got[k], want[k], 0.01) << k;
    }
    EXPECT_EQ(room.items[0].number, QStringLiteral("U6065L"));
    EXPECT_NEAR(room.items[3].bottom, 147, 0.01);
}

TEST(PlanReading, TheMenuCommandAndThePanelBoxShowTheSameState)
{
    Session s;
    EXPECT_FALSE(dimensionsShown(s.p));
    Bemassung1Click(s.p);
    EXPECT_TRUE(dimensionsShown(s.p));
    EXPECT_TRUE(s.p.controls.isChecked(kDimensionsMenu));
    s.p.controls.setChecked(kDimensionsOption, false);
    optionBEMASSUNGClick(s.p);
    EXPECT_FALSE(s.p.controls.isChecked(kDimensionsMenu));
}

} // namespace
} // namespace duxo::views::test
