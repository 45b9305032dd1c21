#pragma once

#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <vector>

namespace duxo::views {

// What an article is for the dimension chains and the drawings an installer builds from.
enum class PlanKind {
    Base,      // stands on the floor below the worktop: base units, sinks, appliance housings
    Upper,     // hangs or stands above the worktop: wall units, hoods, dressers
    Tall,      // from the floor past the worktop: tall units, larders
    Appliance, // free-standing appliance (fridge, washer)
    Window,
    Door,
    Loose,     // furniture and decoration: measured only where it stands free in the room
};

// One placed article as the plan's drawings see it. Room coordinates: x from the left wall, z from
// the front wall, heights above the floor, all in cm.
struct PlanItem {
    QString number; // the article number shown to the customer (ARTNRNEU)
    QString artnr;  // the catalogue's article number
    PlanKind kind = PlanKind::Base;
    QRectF footprint; // x across, y = room z
    double bottom = 0.0;
    double top = 0.0;
    // The body before its turn: width and depth (cm) and the roll angle (degrees, counter-clockwise seen
    // from above); an empty size means the footprint unturned.
    QSizeF size;
    double angle = 0.0;
};

struct RoomPlan {
    double width = 500.0;
    double depth = 500.0;
    double height = 250.0;
    std::vector<PlanItem> items;
};

// The four walls in the order the elevations are printed.
enum class Wall { Front = 0, Right = 1, Back = 2, Left = 3 };
inline constexpr int kWallCount = 4;

// A wall's inner face as a line in the plan: from `origin` along `axis` for `length` cm, the room on the
// side opposite `outward`.
struct WallLine {
    QPointF origin;
    QPointF axis;
    QPointF outward;
    double length = 0.0;
};
WallLine wallLine(const RoomPlan& room, Wall wall);

// An article stands along a wall when its footprint reaches this close to the wall's face.
inline constexpr double kAlongWallTolerance = 10.0;
bool standsAlong(const RoomPlan& room, const PlanItem& item, Wall wall);
// Where the item runs along the wall, from the wall's origin (cm).
std::pair<double, double> spanAlong(const RoomPlan& room, const PlanItem& item, Wall wall);

enum class ChainKind {
    Articles,  // every article standing on the floor and every gap (corners, between, fillers)
    Upper,     // wall units, where they are not where the floor-standing ones are
    Openings,  // windows and doors with their distance to the nearest corner
    Overall,   // the wall's length
    Free,      // a free-standing article's distance to a wall
    Heights,   // elevations: floor, plinth, worktop, wall units, ceiling
};

// A chain of measures: ticks along a line, each stretch between two neighbouring ticks one measure.
// `origin`, `axis` and `outward` are in the drawing's own coordinates (the plan: x, z in cm); the
// chain's line is drawn `outward` of the measured line, at a distance the layout chooses by `row`
// among the chains of its `group` (a wall; -1: drawn on the measured line itself).
struct Chain {
    ChainKind kind = ChainKind::Articles;
    int group = -1;
    int row = 0;
    QPointF origin;
    QPointF axis;
    QPointF outward;
    std::vector<double> ticks; // ascending, cm from the origin
};

// The chains of a plan: per wall with articles or openings along it, from the wall outward, the
// articles' chain, the wall units' chain where it differs, the openings' chain and the wall's length;
// and per article standing free in the room its distance to the nearest wall across and lengthwise.
std::vector<Chain> planChains(const RoomPlan& room);

// A measure as the chosen language writes it: whole centimetres without decimals, one decimal otherwise.
QString measureText(double cm, const QLocale& locale);

// How chains are drawn on a device (screen pixels, page units).
struct DimensionStyle {
    double firstRow = 20.0;  // from the measured line to the first chain of a group
    double rowGap = 6.0;     // between the texts of one chain and the next chain
    double textHeight = 12.0;
    double textGap = 2.0;    // between a line and its text
    double tick = 4.0;       // half the length of the oblique tick stroke
    double extensionOverrun = 3.0;
    std::function<double(const QString&)> textWidth;
};

struct DimensionLabel {
    QRectF box; // device coordinates; the text is written upright and centred in it
    QString text;
    ChainKind kind = ChainKind::Articles;
    double value = 0.0;
    QLineF measured;  // the two measured points (device)
    QLineF dimension; // where the chain's line runs between them (device)
};

// A line of a chain: the chain's own line, an extension line or the oblique tick at a measured point.
struct DimensionStroke {
    QLineF line;
    ChainKind kind = ChainKind::Articles;
    bool tick = false;
};

struct DimensionDrawing {
    std::vector<DimensionStroke> strokes;
    std::vector<DimensionLabel> labels;
    QRectF bounds() const;
};

// Lays the chains out on a device through `toDevice` (drawing coordinates to device): rows of one
// group one after another outward, each row as far out as its texts need; every text upright, on the
// outer side of its line, centred on its stretch, moved out by lanes where it does not fit between its
// ticks or would touch another text or one of `obstacles`.
DimensionDrawing layoutDimensions(const std::vector<Chain>& chains, const QTransform& toDevice,
                                  const DimensionStyle& style, const QLocale& locale,
                                  const std::vector<QRectF>& obstacles = {});

} // namespace duxo::views
