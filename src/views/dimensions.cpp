/*
 * Works out the dimension chains of a room plan and lays them out as strokes and labels in device
 * coordinates. planChains builds, for each wall, chains of tick positions along it (floor-standing
 * articles, upper units, openings, overall length) and, for free-standing blocks of touching
 * articles, chains to the nearest walls. layoutDimensions maps each chain through a transform,
 * stacks a wall's chains in rows moving outward, draws dimension lines, tick slashes and extension
 * lines, and puts each measurement text where it hits neither earlier labels nor the given
 * obstacles. Plan lengths are centimetres.
 */
#include "dimensions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace duxo::views {

namespace {

// Ticks closer than this are one: a gap of a millimetre or less is no gap an installer measures.
constexpr double kSameTick = 0.1;

QPointF unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    // A zero-length vector gives the null point instead of a division by zero.
    return length > 0.0 ? v / length : QPointF();
}

bool alongX(const QPointF& axis)
{
    // A diagonal axis counts as running along x.
    return std::abs(axis.x()) >= std::abs(axis.y());
}

// Sorted ticks within [0, length], neighbours closer than kSameTick merged.
std::vector<double> tidyTicks(std::vector<double> ticks, double length)
{
    // Ticks {0, 60.05, 60, 120, 200} on length 180 become {0, 60, 120, 180}: 200 is clamped to
    // 180, and 60.05 lies within kSameTick of the kept 60.
    for (double& t : ticks)
        t = std::clamp(t, 0.0, length);
    std::sort(ticks.begin(), ticks.end());
    std::vector<double> tidy;
    for (double t : ticks)
        if (tidy.empty() || t - tidy.back() > kSameTick)
            tidy.push_back(t);
    return tidy;
}

bool floorStanding(PlanKind kind)
{
    // Tall units are both floor-standing and upper, so they show in both article chains.
    return kind == PlanKind::Base || kind == PlanKind::Tall || kind == PlanKind::Appliance;
}

bool upper(PlanKind kind)
{
    return kind == PlanKind::Upper || kind == PlanKind::Tall;
}

bool opening(PlanKind kind)
{
    return kind == PlanKind::Window || kind == PlanKind::Door;
}

bool sameTicks(const std::vector<double>& a, const std::vector<double>& b)
{
    // Equal only with the same count of ticks and every pair within kSameTick.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return std::abs(x - y) <= kSameTick; });
}

void wallChains(const RoomPlan& room, Wall wall, std::vector<Chain>& out)
{
    const WallLine line = wallLine(room, wall);
    const double L = line.length;
    // Both article chains start with the wall's two ends, so their first and last segments measure
    // the gaps to the corners; openings get ends only as added below.
    std::vector<double> floorTicks{0.0, L}, upperTicks{0.0, L}, openingTicks;
    bool anyFloor = false, anyUpper = false, anyOpening = false;
    bool openingNearOrigin = false, openingNearEnd = false;
    for (const PlanItem& item : room.items) {
        if (!standsAlong(room, item, wall))
            continue;
        const auto [from, to] = spanAlong(room, item, wall);
        if (floorStanding(item.kind)) {
            anyFloor = true;
            floorTicks.insert(floorTicks.end(), {from, to});
        }
        if (upper(item.kind)) {
            anyUpper = true;
            upperTicks.insert(upperTicks.end(), {from, to});
        }
        if (opening(item.kind)) {
            anyOpening = true;
            openingTicks.insert(openingTicks.end(), {from, to});
            (from <= L - to ? openingNearOrigin : openingNearEnd) = true;
        }
    }
    // A wall with nothing along it gets no chain, not even its overall length.
    if (!anyFloor && !anyUpper && !anyOpening)
        return;

    // The group is the wall's enum value; rows count from 0 in the order added, nearest the wall
    // first.
    const int group = int(wall);
    int row = 0;
    const auto add = [&](ChainKind kind, std::vector<double> ticks) {
        out.push_back(Chain{kind, group, row++, line.origin, line.axis, line.outward, std::move(ticks)});
    };
    floorTicks = tidyTicks(std::move(floorTicks), L);
    upperTicks = tidyTicks(std::move(upperTicks), L);
    if (anyFloor)
        add(ChainKind::Articles, floorTicks);
    // The upper chain is left out when it repeats the floor chain, as for a wall of tall units
    // only.
    if (anyUpper && (!anyFloor || !sameTicks(floorTicks, upperTicks)))
        add(ChainKind::Upper, upperTicks);
    if (anyOpening) {
        if (openingNearOrigin)
            openingTicks.push_back(0.0);
        if (openingNearEnd)
            openingTicks.push_back(L);
        add(ChainKind::Openings, tidyTicks(std::move(openingTicks), L));
    }
    // Added last, the overall length lies in the outermost row.
    add(ChainKind::Overall, {0.0, L});
}

// Articles that stand free and touch each other are measured as one block (an island).
std::vector<QRectF> freeBlocks(const RoomPlan& room)
{
    std::vector<QRectF> free;
    for (const PlanItem& item : room.items) {
        if (opening(item.kind))
            continue;
        bool along = false;
        // An item along any wall is measured in that wall's chains and not as a free block.
        for (int w = 0; w < kWallCount && !along; ++w)
            along = standsAlong(room, item, Wall(w));
        if (!along)
            free.push_back(item.footprint);
    }
    // Articles that touch, directly or through others, make one block.
    std::vector<std::size_t> parent(free.size());
    // Union-find: each index starts as its own root, and root follows parents to the
    // representative, halving the path as it goes.
    std::iota(parent.begin(), parent.end(), std::size_t(0));
    const auto root = [&parent](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (std::size_t i = 0; i < free.size(); ++i) {
        // Grown by 0.5 on each side, so footprints that touch or lie less than 0.5 apart join one
        // block.
        const QRectF near = free[i].adjusted(-0.5, -0.5, 0.5, 0.5);
        for (std::size_t j = i + 1; j < free.size(); ++j)
            if (near.intersects(free[j]))
                parent[root(j)] = root(i);
    }
    std::vector<QRectF> blocks;
    std::vector<std::ptrdiff_t> blockOf(free.size(), -1);
    for (std::size_t i = 0; i < free.size(); ++i) {
        // blockOf maps a root to its block index; the first member starts the block, later ones
        // widen it, so 0..60 and 60..120 in x become one block 0..120.
        std::ptrdiff_t& b = blockOf[root(i)];
        if (b < 0) {
            b = std::ptrdiff_t(blocks.size());
            blocks.push_back(free[i]);
        } else {
            blocks[std::size_t(b)] = blocks[std::size_t(b)].united(free[i]);
        }
    }
    return blocks;
}

void freeChains(const RoomPlan& room, std::vector<Chain>& out)
{
    for (const QRectF& b : freeBlocks(room)) {
        const QPointF centre = b.center();
        // Gaps from the block to the left and right walls in x and to the front and back walls in
        // y.
        const double left = b.left(), right = room.width - b.right();
        const double front = b.top(), back = room.depth - b.bottom();
        // Across to the nearer side wall, lengthwise to the nearer of front and back wall.
        if (std::min(left, right) > kSameTick) {
            const bool toLeft = left <= right;
            // Group -1 keeps free chains out of the wall rows: they are drawn on the measured line
            // itself, without extension lines.
            out.push_back(Chain{ChainKind::Free, -1, 0, QPointF(toLeft ? 0.0 : b.right(), centre.y()), QPointF(1, 0),
                                QPointF(0, -1), {0.0, toLeft ? left : right}});
        }
        if (std::min(front, back) > kSameTick) {
            const bool toFront = front <= back;
            out.push_back(Chain{ChainKind::Free, -1, 0, QPointF(centre.x(), toFront ? 0.0 : b.bottom()), QPointF(0, 1),
                                QPointF(-1, 0), {0.0, toFront ? front : back}});
        }
    }
}

} // namespace

WallLine wallLine(const RoomPlan& room, Wall wall)
{
    // Each wall line has an origin, a unit axis, the outward normal pointing away from the room,
    // and the length; axes run along +x or +y, so ticks grow with plan coordinates.
    switch (wall) {
    case Wall::Front:
        return {QPointF(0, 0), QPointF(1, 0), QPointF(0, -1), room.width};
    case Wall::Right:
        return {QPointF(room.width, 0), QPointF(0, 1), QPointF(1, 0), room.depth};
    case Wall::Back:
        return {QPointF(0, room.depth), QPointF(1, 0), QPointF(0, 1), room.width};
    case Wall::Left:
        break;
    }
    return {QPointF(0, 0), QPointF(0, 1), QPointF(-1, 0), room.depth};
}

bool standsAlong(const RoomPlan& room, const PlanItem& item, Wall wall)
{
    const QRectF& f = item.footprint;
    double distance = 0.0;
    switch (wall) {
    case Wall::Front: distance = f.top(); break;
    case Wall::Right: distance = room.width - f.right(); break;
    case Wall::Back: distance = room.depth - f.bottom(); break;
    case Wall::Left: distance = f.left(); break;
    }
    // Within kAlongWallTolerance of the face counts as along it; the span must also be longer than
    // kSameTick, so an item touching the wall only at its end does not count.
    if (distance > kAlongWallTolerance)
        return false;
    const auto [from, to] = spanAlong(room, item, wall);
    return to - from > kSameTick;
}

std::pair<double, double> spanAlong(const RoomPlan& room, const PlanItem& item, Wall wall)
{
    const WallLine line = wallLine(room, wall);
    const QRectF& f = item.footprint;
    // The footprint's extent on the wall's axis, clamped to the wall: an item from x -10 to 50
    // along the front wall spans 0 to 50.
    const double from = alongX(line.axis) ? f.left() : f.top();
    const double to = alongX(line.axis) ? f.right() : f.bottom();
    return {std::clamp(from, 0.0, line.length), std::clamp(to, 0.0, line.length)};
}

std::vector<Chain> planChains(const RoomPlan& room)
{
    std::vector<Chain> chains;
    for (int w = 0; w < kWallCount; ++w)
        wallChains(room, Wall(w), chains);
    freeChains(room, chains);
    return chains;
}

QString measureText(double cm, const QLocale& locale)
{
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounded to tenths, with the decimal dropped when it is zero: 59.96 gives "60" and 59.94
    // gives "59.9", in the locale's decimal sign and without group separators.
    const double tenths = std::round(cm * 10.0) / 10.0;
    const bool whole = std::abs(tenths - std::round(tenths)) < 1e-9;
    return numbers.toString(whole ? std::round(tenths) : tenths, 'f', whole ? 0 : 1);
}

QRectF DimensionDrawing::bounds() const
{
    QRectF all;
    // The result stays a null rectangle when nothing is drawn.
    const auto add = [&all](const QRectF& r) { all = all.isNull() ? r : all.united(r); };
    for (const DimensionStroke& s : strokes)
        add(QRectF(s.line.p1(), s.line.p2()).normalized());
    for (const DimensionLabel& label : labels)
        add(label.box);
    return all;
}

DimensionDrawing layoutDimensions(const std::vector<Chain>& chains, const QTransform& toDevice,
                                  const DimensionStyle& style, const QLocale& locale,
                                  const std::vector<QRectF>& obstacles)
{
    DimensionDrawing drawing;
    // The next free distance from the measured line, per group (walls are 0 to 3).
    std::vector<double> nextRow;
    const auto collides = [&](const QRectF& box) {
        // Touching is fine; a hair of overlap from rounding is too.
        const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const DimensionLabel& placed : drawing.labels)
            if (placed.box.intersects(inner))
                return true;
        for (const QRectF& o : obstacles)
            if (o.intersects(inner))
                return true;
        return false;
    };

    for (const Chain& chain : chains) {
        // A chain needs two ticks to measure anything.
        if (chain.ticks.size() < 2)
            continue;
        const QPointF base = toDevice.map(chain.origin);
        // Directions are taken as differences of mapped points, so the translation drops out while
        // any rotation or mirroring of the transform is followed.
        const QPointF along = unit(toDevice.map(chain.origin + chain.axis) - base);
        const QPointF out = unit(toDevice.map(chain.origin + chain.outward) - base);
        // Device length of one plan unit along the axis from the linear part of the transform:
        // axis (1, 0) with m11 2 and m12 0 gives 2, so 60 cm spans 120.
        const double scale = std::hypot(toDevice.m11() * chain.axis.x() + toDevice.m21() * chain.axis.y(),
                                        toDevice.m12() * chain.axis.x() + toDevice.m22() * chain.axis.y());
        const auto at = [&](double t) { return base + along * (t * scale); };

        // Free chains sit at offset 0; wall chains start at style.firstRow and then at their
        // group's next free row.
        double offset = 0.0;
        const bool inGroup = chain.group >= 0;
        if (inGroup) {
            if (std::size_t(chain.group) >= nextRow.size())
                nextRow.resize(std::size_t(chain.group) + 1, style.firstRow);
            offset = nextRow[std::size_t(chain.group)];
        }
        const QPointF lineShift = out * offset;
        drawing.strokes.push_back({QLineF(at(chain.ticks.front()) + lineShift, at(chain.ticks.back()) + lineShift), chain.kind});
        // Tick slashes lie on the bisector of along and out and reach style.tick to each side of
        // the tick.
        const QPointF slant = unit(along + out) * style.tick;
        for (double t : chain.ticks) {
            const QPointF p = at(t) + lineShift;
            drawing.strokes.push_back({QLineF(p - slant, p + slant), chain.kind, true});
            // Extension lines from just outside the measured line (a wall's face, an article's edge).
            if (inGroup)
                drawing.strokes.push_back(
                    {QLineF(at(t) + out * (style.firstRow * 0.5), p + out * style.extensionOverrun), chain.kind});
        }

        // reach tracks how far out this chain's texts go, so the group's next chain starts beyond
        // them.
        double reach = offset + style.textHeight;
        for (std::size_t i = 0; i + 1 < chain.ticks.size(); ++i) {
            const double value = chain.ticks[i + 1] - chain.ticks[i];
            const QString text = measureText(value, locale);
            // Without a width function a text is estimated at 0.6 text heights per character.
            const double w = style.textWidth ? style.textWidth(text) : style.textHeight * 0.6 * text.size();
            const double h = style.textHeight;
            // The text stands upright, so along a vertical line its width counts outward.
            const double acrossLine = std::abs(out.x()) * w + std::abs(out.y()) * h;
            const double onLine = std::abs(along.x()) * w + std::abs(along.y()) * h;
            // The text fits when the segment leaves style.textGap on both sides: 60 cm at scale 2
            // is 120, enough for a 40 wide text with gaps of 4.
            const bool fits = value * scale >= onLine + 2.0 * style.textGap;
            const QPointF middle = at((chain.ticks[i] + chain.ticks[i + 1]) / 2.0);
            const double lane = acrossLine + style.textGap;
            QRectF box;
            double distance = 0.0;
            bool placed = false;
            // A text that does not fit between its ticks moves out of the extension lines' way.
            for (int k = fits ? 0 : 1; k < 12 && !placed; ++k) {
                for (int side : {1, -1}) {
                    if (side < 0 && inGroup)
                        continue;
                    // Lane k lies k lane widths beyond the first text position outside the row.
                    distance = offset + style.textGap + k * lane;
                    const QPointF centre = middle + out * (side * (distance + acrossLine / 2.0));
                    box = QRectF(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
                    if (!collides(box)) {
                        placed = true;
                        break;
                    }
                }
            }
            // distance is that of the last lane tried, whether or not it was free.
            reach = std::max(reach, distance + acrossLine);
            // Each label keeps the segment on the measured line and the same segment shifted out
            // to its row.
            drawing.labels.push_back(DimensionLabel{box, text, chain.kind, value,
                                                    QLineF(at(chain.ticks[i]), at(chain.ticks[i + 1])),
                                                    QLineF(at(chain.ticks[i]) + lineShift, at(chain.ticks[i + 1]) + lineShift)});
        }
        if (inGroup)
            nextRow[std::size_t(chain.group)] = reach + style.rowGap;
    }
    return drawing;
}

} // namespace duxo::views
