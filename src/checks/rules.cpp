/*
 * Judges a Plan against kitchen planning rules and returns one list of bilingual findings. A Rules
 * object borrows the plan's items and runs its eleven checks in a fixed order; each check appends
 * through add(), which sorts the item indices and removes duplicates. ruleIds() lists the same
 * rule names in that order. All geometry is in plan coordinates: boxes are projected onto an
 * item's run direction (frontLeft to frontRight) and onto its outward normal, and heights are
 * compared as bands from z0 to z1. Helpers model opened fronts (sweep, inSwing), runs of floor
 * units (runsOf), the worktop and obstacles beside a hob or sink (sidesOf), and the unit a hob or
 * sink sits in (carrierOf, spotsOf).
 */
#include "rules.h"

#include "thresholds.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace duxo::checks {

using namespace limits;

// Windows, doors and decorations are never tall. Other items are tall by role, or when they stand
// on the floor with their top at kTallHeight or higher.
bool Item::isTall() const
{
    if (role == Role::Window || role == Role::Door || role == Role::Decoration)
        return false;
    return role == Role::Tall || (onFloor() && z1 >= kTallHeight);
}

namespace {

// Tolerance, in cm, that keeps touching boxes and bands from counting as overlapping.
constexpr double kEpsilon = 0.01;

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPointF unit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    // A zero-length vector gives (1, 0).
    return length > 0 ? v / length : QPointF(1, 0);
}

// Unit direction of the item's front line, from left to right as seen from the front.
QPointF alongOf(const Item& item)
{
    return unit(item.frontRight - item.frontLeft);
}

struct Interval {
    double low = 0;
    double high = 0;
    double length() const { return high - low; }
};

// The extent of a rectangle along an axis, as the min and max of its four corners' dot products.
// Example: a rectangle from (0,0) to (60,56) gives [0, 60] on (1,0) and [0, 56] on (0,1).
Interval project(const QRectF& r, const QPointF& axis)
{
    const double values[] = {dot(r.topLeft(), axis), dot(r.topRight(), axis), dot(r.bottomLeft(), axis),
                             dot(r.bottomRight(), axis)};
    return {*std::min_element(std::begin(values), std::end(values)), *std::max_element(std::begin(values), std::end(values))};
}

// The overlap length when positive; negative when the intervals lie apart.
double overlapOf(const Interval& a, const Interval& b)
{
    return std::min(a.high, b.high) - std::max(a.low, b.low);
}

// The gap between two intervals; negative when they overlap.
double gapOf(const Interval& a, const Interval& b)
{
    // Example: [0,60] and [62,100] give 2; [0,60] and [50,100] give -10.
    return std::max(a.low, b.low) - std::min(a.high, b.high);
}

// Both overlaps must exceed by, so rectangles that only touch, or meet within by, share nothing.
bool sharesArea(const QRectF& a, const QRectF& b, double by = kEpsilon)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > by
        && std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > by;
}

// The same test for height bands.
bool bandsOverlap(double a0, double a1, double b0, double b1, double by = kEpsilon)
{
    return std::min(a1, b1) - std::max(a0, b0) > by;
}

// The bounding rectangle of the points.
QRectF around(const std::vector<QPointF>& points)
{
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QString who(const Item& item)
{
    // An article as findings name it: its label and its position number.
    return QStringLiteral("%1 (Pos. %2)").arg(item.label).arg(item.position);
}

// The articles at `indices`, as a finding names them.
QString who(const std::vector<Item>& items, const std::vector<int>& indices)
{
    QStringList names;
    for (int i : indices)
        names << who(items[std::size_t(i)]);
    return names.join(QStringLiteral(", "));
}

QString cm(double value)
{
    // Rounded to one decimal: 12.345 gives "12.3", and 90.0 gives "90".
    return QString::number(std::round(value * 10.0) / 10.0);
}

// The ground an opened front takes: a door the square its leaf sweeps, a drawer or a let-down
// door the strip in front of it.
QRectF sweep(const Front& f, const QPointF& normal)
{
    // Example of a door hinged at (0,0) with its free edge toward (1,0), normal (0,1) and reach
    // 60: the square from (0,0) to (60,60). Other fronts get a strip as wide as the front and
    // reach deep.
    if (f.kind == Front::Kind::Door) {
        const QPointF hinge = f.hingedRight ? f.right : f.left;
        const QPointF free = unit((f.hingedRight ? f.left : f.right) - hinge);
        return around({hinge, hinge + free * f.reach, hinge + normal * f.reach, hinge + (free + normal) * f.reach});
    }
    return around({f.left, f.right, f.left + normal * f.reach, f.right + normal * f.reach});
}

// Whether a footprint reaches into the quarter circle a door leaf sweeps about its hinge.
bool inSwing(const QRectF& target, const Front& f, const QPointF& normal)
{
    const QRectF square = sweep(f, normal);
    if (!sharesArea(target, square))
        return false;
    // A drawer or let-down door fills its whole strip, so any shared area is inside.
    if (f.kind != Front::Kind::Door)
        return true;
    const QRectF part = target.intersected(square);
    const QPointF hinge = f.hingedRight ? f.right : f.left;
    // The point of the overlap nearest the hinge decides. With a reach of 60 and that point 50 cm
    // along the front and 50 cm out (70.7 cm from the hinge), the box lies in the square but
    // outside the swing.
    const QPointF nearest(std::clamp(hinge.x(), part.left(), part.right()), std::clamp(hinge.y(), part.top(), part.bottom()));
    return QLineF(hinge, nearest).length() < f.reach - kEpsilon;
}

// A room door's leaf as a front of the room side.
Front doorLeaf(const Item& door)
{
    Front f;
    f.kind = Front::Kind::Door;
    f.left = door.frontLeft;
    f.right = door.frontRight;
    f.z0 = door.z0;
    f.z1 = door.z1;
    // The room door's hinge side comes from its first front, and it is hinged left when it has
    // none; the leaf reaches as far as the front line is wide.
    f.hingedRight = door.fronts.empty() ? false : door.fronts.front().hingedRight;
    f.reach = QLineF(door.frontLeft, door.frontRight).length();
    return f;
}

bool isFurniture(const Item& item)
{
    return item.role != Role::Window && item.role != Role::Door && item.role != Role::Decoration;
}

// Worktop pieces, plinth panels and strips are fitted onto or into the units they go with.
bool fitsIntoOthers(const Item& item)
{
    // A filler counts as fitted into other units when its footprint is at most 3 cm thick in one
    // direction.
    return item.role == Role::WorktopOnly
        || (item.role == Role::Filler && std::min(item.box.width(), item.box.height()) <= 3.0);
}

// Holds the plan and its items by reference, so it must not outlive the plan; findings collect in
// m_found.
class Rules {
public:
    explicit Rules(const Plan& plan) : m_plan(plan), m_items(plan.items) {}

    // The checks run in the order ruleIds() lists them, so findings come out grouped by rule.
    std::vector<Finding> run()
    {
        overlap();
        doorClash();
        aisle();
        hobSide();
        hobWindow();
        hood();
        sinkSide();
        dishwasherSink();
        triangle();
        windowBlocked();
        doorBlocked();
        return std::move(m_found);
    }

private:
    // Indices are sorted and duplicates removed, so callers may list an item twice or in any
    // order.
    void add(const QString& rule, std::vector<int> items, const QString& de, const QString& en, const QRectF& spot)
    {
        Finding f;
        f.rule = rule;
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        f.items = std::move(items);
        f.text = {de, en};
        f.spot = spot;
        m_found.push_back(std::move(f));
    }

    // The room spans from (0,0) to width by depth in plan coordinates.
    QRectF room() const { return QRectF(0, 0, m_plan.width, m_plan.depth); }

    // How far a footprint reaches through the walls.
    double throughWall(const QRectF& r) const
    {
        // 0 when the footprint lies inside; a box whose left edge is at -2, with everything else
        // inside, gives 2.
        return std::max({-r.left(), r.right() - m_plan.width, -r.top(), r.bottom() - m_plan.depth, 0.0});
    }

    // Each furniture item is checked once against the walls and once against each later item, so a
    // pair gives at most one finding.
    void overlap()
    {
        const int n = int(m_items.size());
        for (int i = 0; i < n; ++i) {
            const Item& a = m_items[i];
            if (!isFurniture(a))
                continue;
            if (const double through = throughWall(a.box); through > kOverlap) {
                add(QStringLiteral("overlap"), {i},
                    QStringLiteral("%1 reicht %2 cm in die Wand. Rücken Sie es in den Raum.").arg(who(a), cm(through)),
                    QStringLiteral("%1 reaches %2 cm into the wall. Move it into the room.").arg(who(a), cm(through)),
                    a.box);
            }
            for (int j = i + 1; j < n; ++j) {
                const Item& b = m_items[j];
                // Worktop pieces and thin fillers are skipped for pairs, but they were still
                // checked against the walls above.
                if (!isFurniture(b) || fitsIntoOthers(a) || fitsIntoOthers(b))
                    continue;
                const QRectF common = a.box.intersected(b.box);
                // The plan overlap must exceed kOverlap in both directions and the height bands
                // must overlap by more than kOverlap, so units stacked one above the other are no
                // overlap.
                if (common.width() <= kOverlap || common.height() <= kOverlap
                    || !bandsOverlap(a.z0, a.z1, b.z0, b.z1, kOverlap))
                    continue;
                add(QStringLiteral("overlap"), {i, j},
                    QStringLiteral("%1 und %2 stehen ineinander (%3 × %4 cm). Schieben Sie eines zur Seite.")
                        .arg(who(a), who(b), cm(common.width()), cm(common.height())),
                    QStringLiteral("%1 and %2 stand in each other (%3 × %4 cm). Move one of them aside.")
                        .arg(who(a), who(b), cm(common.width()), cm(common.height())),
                    common);
            }
        }
    }

    // For each front of a furniture item, the swept area is tested against the walls, against the
    // boxes and handles of other furniture, and against the swing of every room door. All hits on
    // the same other item make one finding.
    void doorClash()
    {
        // The room doors' leaves are built once for all fronts.
        std::vector<std::pair<int, Front>> roomDoors;
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (m_items[i].role == Role::Door)
                roomDoors.emplace_back(i, doorLeaf(m_items[i]));
        }
        for (int i = 0; i < int(m_items.size()); ++i) {
            const Item& a = m_items[i];
            if (!isFurniture(a))
                continue;
            // One finding per article and what it runs into.
            std::map<int, Finding> hits; // other item, or -1 for a wall
            std::map<int, Front::Kind> kinds; // the front that hit first
            for (const Front& f : a.fronts) {
                const QRectF swept = sweep(f, a.normal);
                // A let-down door lies flat at the height of its lower edge.
                const double z0 = f.z0;
                // So its band is only the 5 cm above that edge, while doors and drawers use their
                // full height.
                const double z1 = f.kind == Front::Kind::ApplianceDoor ? f.z0 + 5.0 : f.z1;
                const auto hit = [&](int other, const QRectF& where) {
                    if (!hits.count(other))
                        kinds[other] = f.kind;
                    Finding& h = hits[other];
                    // The spots of repeated hits are united and each sweep is kept, so the finding
                    // shows every front that hit; the height band is that of the last front that
                    // hit.
                    h.spot = h.spot.isNull() ? where : h.spot.united(where);
                    h.swings.push_back(swept);
                    h.swingZ0 = z0;
                    h.swingZ1 = z1;
                };
                // -1 stands for the wall.
                if (throughWall(swept) > kOverlap)
                    hit(-1, swept);
                for (int j = 0; j < int(m_items.size()); ++j) {
                    const Item& b = m_items[j];
                    if (j == i || !isFurniture(b))
                        continue;
                    // A hit on the box ends the test for that item; only otherwise are its handles
                    // tried, and the first handle hit is enough.
                    if (bandsOverlap(z0, z1, b.z0, b.z1) && inSwing(b.box, f, a.normal)) {
                        hit(j, b.box.intersected(swept));
                        continue;
                    }
                    for (const Item::Handle& handle : b.handles) {
                        if (bandsOverlap(z0, z1, handle.z0, handle.z1) && inSwing(handle.box, f, a.normal)) {
                            hit(j, handle.box.intersected(swept));
                            break;
                        }
                    }
                }
                for (const auto& [door, leaf] : roomDoors) {
                    const Item& d = m_items[door];
                    if (!bandsOverlap(z0, z1, d.z0, d.z1))
                        continue;
                    const QRectF doorSwept = sweep(leaf, d.normal);
                    // A room door and the front clash when their swept squares share area and
                    // either swing reaches into the other's square.
                    if (sharesArea(swept, doorSwept) && (inSwing(swept, leaf, d.normal) || inSwing(doorSwept, f, a.normal)))
                        hit(door, swept.intersected(doorSwept));
                }
            }
            for (auto& [other, h] : hits) {
                const Front::Kind kind = kinds[other];
                const QString frontDe = kind == Front::Kind::Drawer ? QStringLiteral("Der Schubkasten")
                    : kind == Front::Kind::ApplianceDoor         ? QStringLiteral("Die Gerätetür")
                                                                 : QStringLiteral("Die Tür");
                const QString frontEn = kind == Front::Kind::Drawer ? QStringLiteral("drawer")
                    : kind == Front::Kind::ApplianceDoor         ? QStringLiteral("appliance door")
                                                                 : QStringLiteral("door");
                const QString whatDe = other < 0 ? QStringLiteral("die Wand")
                    : m_items[other].role == Role::Door ? QStringLiteral("den Schwenkbereich der Zimmertür %1").arg(who(m_items[other]))
                                                        : who(m_items[other]);
                const QString whatEn = other < 0 ? QStringLiteral("the wall")
                    : m_items[other].role == Role::Door ? QStringLiteral("the swing of the room door %1").arg(who(m_items[other]))
                                                        : who(m_items[other]);
                QString de = QStringLiteral("%1 von %2 stößt geöffnet an %3. ").arg(frontDe, who(a), whatDe);
                QString en = QStringLiteral("The %1 of %2 hits %3 when opened. ").arg(frontEn, who(a), whatEn);
                if (kind == Front::Kind::Door) {
                    de += QStringLiteral("Setzen Sie eine Passblende (mindestens %1 cm) dazwischen oder wechseln Sie den "
                                         "Türanschlag.").arg(cm(kHandleDepth + 1));
                    en += QStringLiteral("Fit a filler panel (at least %1 cm) between them or change the hinge side.")
                              .arg(cm(kHandleDepth + 1));
                } else {
                    // For drawers and appliance doors the advice quotes the reach of the last
                    // front of that kind, or kApplianceDoorReach if none matches.
                    double reach = kApplianceDoorReach;
                    for (const Front& f : a.fronts) {
                        if (f.kind == kind)
                            reach = f.reach;
                    }
                    de += QStringLiteral("Halten Sie %1 cm vor der Front frei; in einer Ecke gehört sie nicht direkt "
                                         "neben die andere Zeile.").arg(cm(reach));
                    en += QStringLiteral("Keep %1 cm in front of it clear; in a corner it does not belong right next "
                                         "to the other run.").arg(cm(reach));
                }
                std::vector<int> concerned{i};
                if (other >= 0)
                    concerned.push_back(other);
                // Two articles whose fronts both run into the other make one finding.
                const auto pair = std::minmax(i, other < 0 ? i : other);
                // Key: lower index, higher index, wall or not; a wall hit uses (i, i, true). When
                // b's fronts hit a after a's fronts hit b, b's hit is merged into the earlier
                // finding instead of being added.
                if (const auto seen = m_clashes.find({pair.first, pair.second, other < 0}); seen != m_clashes.end()) {
                    Finding& earlier = m_found[seen->second];
                    earlier.spot = earlier.spot.united(h.spot);
                    earlier.swings.insert(earlier.swings.end(), h.swings.begin(), h.swings.end());
                    continue;
                }
                m_clashes.emplace(std::tuple{pair.first, pair.second, other < 0}, int(m_found.size()));
                add(QStringLiteral("door-clash"), concerned, de, en, h.spot);
                // Swings and heights are set after add(), which does not take them.
                m_found.back().swings = h.swings;
                m_found.back().swingZ0 = h.swingZ0;
                m_found.back().swingZ1 = h.swingZ1;
            }
        }
    }

    // Floor units that make up runs: what a person works at or walks past.
    bool inRun(const Item& item) const
    {
        // Floor units at least 60 cm high, without worktop pieces, windows, doors or decorations.
        return isFurniture(item) && item.onFloor() && item.z1 >= 60.0 && item.role != Role::WorktopOnly;
    }

    // Runs: units side by side that look the same way, numbered; -1 for what is in no run.
    std::vector<int> runsOf() const
    {
        // A flood fill from each unassigned unit. A unit joins when it faces the same way (normals
        // with a dot product of at least 0.99), its front line lies within 10 cm of the current
        // unit's along the normal, and its box is no more than kRunGap away along the current
        // unit's front. Runs are numbered from 0 in item order.
        const int n = int(m_items.size());
        std::vector<int> run(n, -1);
        int next = 0;
        for (int i = 0; i < n; ++i) {
            if (!inRun(m_items[i]) || run[i] >= 0)
                continue;
            run[i] = next;
            std::vector<int> todo{i};
            // Membership spreads through chains, so two units far apart join when the units
            // between them link up.
            while (!todo.empty()) {
                const Item& a = m_items[todo.back()];
                todo.pop_back();
                for (int j = 0; j < n; ++j) {
                    const Item& b = m_items[j];
                    if (run[j] >= 0 || !inRun(b) || dot(a.normal, b.normal) < 0.99)
                        continue;
                    if (std::abs(dot(a.frontLeft - b.frontLeft, a.normal)) > 10.0)
                        continue;
                    const QPointF u = alongOf(a);
                    if (gapOf(project(a.box, u), project(b.box, u)) > kRunGap)
                        continue;
                    run[j] = next;
                    todo.push_back(j);
                }
            }
            ++next;
        }
        return run;
    }

    // For each unit in a run, the units of other runs in front of it are measured. Results collect
    // per pair of runs, which keeps its narrowest gap and gives one finding.
    void aisle()
    {
        const std::vector<int> run = runsOf();
        struct Narrow {
            double gap = std::numeric_limits<double>::max();
            std::vector<int> items;
            QRectF spot;
            bool facing = true;
        };
        std::map<std::pair<int, int>, Narrow> narrows;
        const int n = int(m_items.size());
        for (int i = 0; i < n; ++i) {
            const Item& a = m_items[i];
            if (run[i] < 0)
                continue;
            const QPointF u = alongOf(a);
            const Interval front = project(around({a.frontLeft, a.frontRight}), u);
            const double frontLine = dot(a.frontLeft, a.normal);
            for (int j = 0; j < n; ++j) {
                const Item& b = m_items[j];
                if (j == i || run[j] < 0 || run[j] == run[i])
                    continue;
                // Opposite normals (dot product below -0.9) make a working aisle; anything else,
                // such as a run at right angles, makes a walkway.
                const bool facing = dot(a.normal, b.normal) < -0.9;
                // Facing pairs are counted once, from the lower run.
                if (facing && run[j] < run[i])
                    continue;
                // The other unit must cover at least kFacingWidth of this unit's front along the
                // run.
                if (overlapOf(front, project(b.box, u)) < kFacingWidth)
                    continue;
                const Interval depth = project(b.box, a.normal);
                // The nearest side of b along a's normal, less a's front line: with a's front at
                // 60 and b's box starting at 150, the gap is 90, reported when it is below the
                // limit.
                const double gap = depth.low - frontLine;
                // Behind or beside the front, or standing against it as the units of a corner do: not
                // across from it.
                if (gap <= kRunGap)
                    continue;
                const double limit = facing ? kWorkAisle : kWalkway;
                if (gap >= limit)
                    continue;
                const Interval across = project(b.box, u);
                const Interval common{std::max(front.low, across.low), std::min(front.high, across.high)};
                // Free floor that a wall closes at one end is a niche in a corner, not a way through.
                const Interval walls = project(room(), u);
                // The walls are projected onto the same axis; if the shared stretch ends within
                // kRunGap of a wall, it is a corner niche and is skipped.
                if (!facing && (common.low - walls.low <= kRunGap || walls.high - common.high <= kRunGap))
                    continue;
                Narrow& w = narrows[{std::min(run[i], run[j]), std::max(run[i], run[j])}];
                // One non-facing pair turns the whole pair of runs into a walkway finding.
                w.facing = w.facing && facing;
                if (gap < w.gap)
                    w.gap = gap;
                w.items.push_back(i);
                w.items.push_back(j);
                // The spot is the floor from a's front line out to the gap, over the shared
                // stretch.
                const QRectF between = around({a.frontLeft + u * (common.low - dot(a.frontLeft, u)),
                                               a.frontLeft + u * (common.high - dot(a.frontLeft, u)),
                                               a.frontLeft + u * (common.low - dot(a.frontLeft, u)) + a.normal * gap,
                                               a.frontLeft + u * (common.high - dot(a.frontLeft, u)) + a.normal * gap});
                w.spot = w.spot.isNull() ? between : w.spot.united(between);
            }
        }
        // Items are deduplicated here as well because the names are built before add().
        for (auto& [runs, w] : narrows) {
            std::vector<int> items = w.items;
            std::sort(items.begin(), items.end());
            items.erase(std::unique(items.begin(), items.end()), items.end());
            const QString names = who(m_items, items);
            if (w.facing) {
                add(QStringLiteral("aisle"), items,
                    QStringLiteral("Der Gang zwischen den Zeilen ist nur %1 cm breit (%2). Lassen Sie mindestens %3 cm, "
                                   "damit zwei Personen arbeiten und aneinander vorbeigehen können.")
                        .arg(cm(w.gap), names, cm(kWorkAisle)),
                    QStringLiteral("The aisle between the runs is only %1 cm wide (%2). Leave at least %3 cm so that two "
                                   "people can work and pass each other.")
                        .arg(cm(w.gap), names, cm(kWorkAisle)),
                    w.spot);
            } else {
                add(QStringLiteral("aisle"), items,
                    QStringLiteral("Der Durchgang vor der Zeile ist nur %1 cm breit (%2). Lassen Sie mindestens %3 cm.")
                        .arg(cm(w.gap), names, cm(kWalkway)),
                    QStringLiteral("The walkway in front of the run is only %1 cm wide (%2). Leave at least %3 cm.")
                        .arg(cm(w.gap), names, cm(kWalkway)),
                    w.spot);
            }
        }
    }

    // What lies beside a spot on the worktop: the free worktop to the left and the right (as seen from the
    // front) and, on either side, the nearest tall unit, wall or window reveal with its distance.
    struct Sides {
        // Index 0 is the left side (lower along the front) and index 1 the right. Obstacles start
        // at the largest double, so any real one is nearer.
        double worktop[2] = {0, 0};
        double obstacle[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        int obstacleItem[2] = {-1, -1}; // -1: a wall or nothing
        bool window[2] = {false, false};
    };

    // Everything on the line through the middle of the carrier's depth counts: tall units as
    // obstacles, and units whose top lies within kWorktopBand of the worktop height as worktop
    // pieces. Walls and window reveals then replace nearer obstacles, and the pieces are grown
    // into one stretch around the spot.
    Sides sidesOf(const Item& carrier, const QRectF& spot, double worktopTop) const
    {
        Sides s;
        const QPointF u = alongOf(carrier);
        const QPointF nrm = carrier.normal;
        const Interval at = project(spot, u);
        const Interval depth = project(carrier.box, nrm);
        // The line along the worktop through the middle of the carrier's depth.
        const double middle = (depth.low + depth.high) / 2.0;
        std::vector<Interval> worktop;
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& b = m_items[k];
            const Interval bd = project(b.box, nrm);
            const bool onLine = bd.low <= middle && middle <= bd.high;
            if (!onLine)
                continue;
            const Interval bu = project(b.box, u);
            if (b.isTall()) {
                for (int side = 0; side < 2; ++side) {
                    const double distance = side == 0 ? at.low - bu.high : bu.low - at.high;
                    // A tall unit overlapping the spot by up to kOverlap still counts, at a
                    // distance of 0.
                    if (distance >= -kOverlap && distance < s.obstacle[side]) {
                        s.obstacle[side] = std::max(distance, 0.0);
                        s.obstacleItem[side] = k;
                        s.window[side] = false;
                    }
                }
                continue;
            }
            // A piece starts below the worktop height and ends within kWorktopBand of it; with a
            // floor carrier, the carrier itself qualifies.
            if (isFurniture(b) && b.z0 < worktopTop && std::abs(b.z1 - worktopTop) <= kWorktopBand)
                worktop.push_back(bu);
        }
        // The walls the line runs into.
        const Interval walls = project(room(), u);
        for (int side = 0; side < 2; ++side) {
            const double distance = side == 0 ? at.low - walls.low : walls.high - at.high;
            // A wall nearer than any tall unit replaces it.
            if (distance < s.obstacle[side]) {
                s.obstacle[side] = std::max(distance, 0.0);
                s.obstacleItem[side] = -1;
                s.window[side] = false;
            }
        }
        // Window reveals in the wall behind the worktop.
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& w = m_items[k];
            // Only windows facing the same way as the carrier, and no more than kBeforeWindow from
            // its depth, count.
            if (w.role != Role::Window || dot(w.normal, nrm) < 0.9)
                continue;
            if (gapOf(project(w.box, nrm), depth) > kBeforeWindow)
                continue;
            const Interval wu = project(w.box, u);
            for (int side = 0; side < 2; ++side) {
                const double distance = side == 0 ? at.low - wu.high : wu.low - at.high;
                // A window overlapping the spot along the run (distance below 0) is no side
                // obstacle.
                if (distance >= 0 && distance < s.obstacle[side]) {
                    s.obstacle[side] = distance;
                    s.obstacleItem[side] = k;
                    s.window[side] = true;
                }
            }
        }
        // The stretch of worktop the spot stands in, from joined pieces.
        std::sort(worktop.begin(), worktop.end(), [](const Interval& a, const Interval& b) { return a.low < b.low; });
        // Example, if kRunGap is at least 0: a spot at [100,160] with pieces [40,100], [100,160]
        // and [160,220] grows to [40,220], leaving 60 cm on each side.
        Interval stretch = at;
        bool grown = true;
        // A piece further left sorts before the piece that links it to the spot, so passes repeat
        // until nothing grows.
        while (grown) {
            grown = false;
            for (const Interval& piece : worktop) {
                if (gapOf(piece, stretch) <= kRunGap && (piece.low < stretch.low || piece.high > stretch.high)) {
                    stretch = {std::min(stretch.low, piece.low), std::max(stretch.high, piece.high)};
                    grown = true;
                }
            }
        }
        s.worktop[0] = std::max(0.0, at.low - stretch.low);
        s.worktop[1] = std::max(0.0, stretch.high - at.high);
        return s;
    }

    // The unit a sink or hob article stands in: the floor unit under it with the most common ground.
    int carrierOf(int index) const
    {
        // An article on the floor is its own carrier. An article above it is carried by the
        // floor-standing, non-tall furniture whose box shares the most area with its hob area, and
        // it stays its own carrier when none does.
        const Item& top = m_items[index];
        if (top.onFloor())
            return index;
        int best = -1;
        double most = 0;
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& b = m_items[k];
            if (k == index || !b.onFloor() || b.isTall() || !isFurniture(b))
                continue;
            const QRectF common = b.box.intersected(top.hob);
            const double area = common.width() * common.height();
            if (common.isValid() && area > most) {
                most = area;
                best = k;
            }
        }
        return best < 0 ? index : best;
    }

    // The hobs: hob articles, each once (a hob set into a hob unit counts once, the article on top).
    std::vector<int> spotsOf(Role role) const
    {
        // For any role: a floor unit of that role is dropped when an off-floor article of the same
        // role has it as its carrier.
        std::vector<int> spots;
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (m_items[i].role == role)
                spots.push_back(i);
        }
        // A unit whose hob or sink article stands on it is that article's carrier, not a second one.
        std::vector<int> kept;
        for (int i : spots) {
            const bool carries = std::any_of(spots.begin(), spots.end(),
                                             [&](int j) { return j != i && !m_items[j].onFloor() && carrierOf(j) == i; });
            if (!carries)
                kept.push_back(i);
        }
        return kept;
    }

    double worktopTopOf(int carrier, int spot) const
    {
        const Item& c = m_items[carrier];
        // A floor carrier's top is the worktop; otherwise the spot's own bottom stands for it.
        return c.onFloor() ? c.z1 : m_items[spot].z0;
    }

    void landing(const QString& rule, Role role, double small, double large)
    {
        // At most one finding per spot. For hobs, an obstacle closer than kHobToTall is reported
        // first. Otherwise the landing check needs the smaller free side to reach small and the
        // larger to reach large, so either side may take the larger.
        for (int i : spotsOf(role)) {
            const int carrier = carrierOf(i);
            const Item& c = m_items[carrier];
            const Item& spot = m_items[i];
            const Sides s = sidesOf(c, spot.hob, worktopTopOf(carrier, i));
            const double lo = std::min(s.worktop[0], s.worktop[1]);
            const double hi = std::max(s.worktop[0], s.worktop[1]);
            std::vector<int> concerned{i};
            if (carrier != i)
                concerned.push_back(carrier);
            const bool hob = role == Role::Hob;
            // Beside a hob: a tall unit, a wall or a window reveal too close.
            bool obstacle = false;
            if (hob) {
                // The left side is checked before the right, and the loop stops at the first
                // obstacle; an index of -1 there means a wall.
                for (int side = 0; side < 2 && !obstacle; ++side) {
                    if (s.obstacle[side] >= kHobToTall)
                        continue;
                    const int k = s.obstacleItem[side];
                    QString de, en;
                    if (k >= 0 && s.window[side]) {
                        de = QStringLiteral("%1 steht nur %2 cm neben der Fensterlaibung von %3. Halten Sie mindestens "
                                            "%4 cm Abstand.").arg(who(spot), cm(s.obstacle[side]), who(m_items[k]), cm(kHobToTall));
                        en = QStringLiteral("%1 is only %2 cm from the window reveal of %3. Keep at least %4 cm.")
                                 .arg(who(spot), cm(s.obstacle[side]), who(m_items[k]), cm(kHobToTall));
                    } else if (k >= 0) {
                        de = QStringLiteral("%1 steht nur %2 cm neben dem Hochschrank %3. Halten Sie mindestens %4 cm "
                                            "Arbeitsfläche dazwischen frei.").arg(who(spot), cm(s.obstacle[side]), who(m_items[k]), cm(kHobToTall));
                        en = QStringLiteral("%1 is only %2 cm from the tall unit %3. Keep at least %4 cm of worktop "
                                            "between them.").arg(who(spot), cm(s.obstacle[side]), who(m_items[k]), cm(kHobToTall));
                    } else {
                        de = QStringLiteral("%1 steht nur %2 cm neben der Wand. Halten Sie mindestens %3 cm Abstand.")
                                 .arg(who(spot), cm(s.obstacle[side]), cm(kHobToTall));
                        en = QStringLiteral("%1 is only %2 cm from the wall. Keep at least %3 cm.")
                                 .arg(who(spot), cm(s.obstacle[side]), cm(kHobToTall));
                    }
                    std::vector<int> with = concerned;
                    if (k >= 0)
                        with.push_back(k);
                    add(rule, with, de, en, spot.hob);
                    obstacle = true;
                }
            }
            // Also skipped once an obstacle finding was made, so a hob never gets both findings.
            if (obstacle || (lo >= small && hi >= large))
                continue;
            const QString what = hob ? QStringLiteral("Kochfeld") : QStringLiteral("Spüle");
            const QString whatEn = hob ? QStringLiteral("hob") : QStringLiteral("sink");
            add(rule, concerned,
                QStringLiteral("Neben %1 (%2) bleiben nur %3 cm und %4 cm Arbeitsfläche. Planen Sie mindestens %5 cm auf "
                               "der einen und %6 cm auf der anderen Seite.")
                    .arg(who(spot), what, cm(s.worktop[0]), cm(s.worktop[1]), cm(small), cm(large)),
                QStringLiteral("Beside %1 (%2) there are only %3 cm and %4 cm of worktop. Plan at least %5 cm on one "
                               "side and %6 cm on the other.")
                    .arg(who(spot), whatEn, cm(s.worktop[0]), cm(s.worktop[1]), cm(small), cm(large)),
                spot.hob);
        }
    }
    // One finding per hob: the nearest obstacle, else the landing space.
    void hobSide() { landing(QStringLiteral("hob-side"), Role::Hob, kHobSideSmall, kHobSideLarge); }

    void sinkSide() { landing(QStringLiteral("sink-side"), Role::Sink, kSinkSideSmall, kSinkSideLarge); }

    void hobWindow()
    {
        // A window counts when it faces the same way as the carrier, lies within kBeforeWindow of
        // the carrier's depth, and overlaps the hob along the run by more than kEpsilon; each such
        // window gives its own finding.
        for (int i : spotsOf(Role::Hob)) {
            const Item& hob = m_items[i];
            const int carrier = carrierOf(i);
            const Item& c = m_items[carrier];
            const QPointF u = alongOf(c);
            for (int k = 0; k < int(m_items.size()); ++k) {
                const Item& w = m_items[k];
                if (w.role != Role::Window || dot(w.normal, c.normal) < 0.9)
                    continue;
                if (gapOf(project(w.box, c.normal), project(c.box, c.normal)) > kBeforeWindow)
                    continue;
                if (overlapOf(project(w.box, u), project(hob.hob, u)) <= kEpsilon)
                    continue;
                add(QStringLiteral("hob-window"), {i, k},
                    QStringLiteral("%1 steht unter dem Fenster %2: Gardinen und Fensterflügel sind in Gefahr, der "
                                   "Dunst zieht schlecht ab. Setzen Sie das Kochfeld neben das Fenster.").arg(who(hob), who(w)),
                    QStringLiteral("%1 is under the window %2: curtains and casements are at risk and fumes are not "
                                   "drawn off. Move the hob away from the window.").arg(who(hob), who(w)),
                    hob.hob);
            }
        }
    }

    void hood()
    {
        // Items sharing area with the hob, other than the hob and its carrier, are checked. A hood
        // anywhere above the worktop covers the hob; each wall unit hanging less than
        // kWallUnitOverHob above gives a finding, and a missing hood gives one more.
        for (int i : spotsOf(Role::Hob)) {
            const Item& hob = m_items[i];
            const int carrier = carrierOf(i);
            const double worktop = worktopTopOf(carrier, i);
            bool covered = false;
            for (int k = 0; k < int(m_items.size()); ++k) {
                const Item& b = m_items[k];
                if (k == i || k == carrier || !sharesArea(b.box, hob.hob))
                    continue;
                if (b.role == Role::Hood && b.z0 > worktop)
                    covered = true;
                if (b.role == Role::Wall && b.z0 > worktop && b.z0 - worktop < kWallUnitOverHob) {
                    add(QStringLiteral("hood"), {i, k},
                        QStringLiteral("Der Oberschrank %1 hängt nur %2 cm über %3. Über einem Kochfeld braucht er "
                                       "mindestens %4 cm; setzen Sie dort eine Dunstabzugshaube.")
                            .arg(who(b), cm(b.z0 - worktop), who(hob), cm(kWallUnitOverHob)),
                        QStringLiteral("The wall unit %1 hangs only %2 cm above %3. Above a hob it needs at least %4 cm; "
                                       "put a cooker hood there.")
                            .arg(who(b), cm(b.z0 - worktop), who(hob), cm(kWallUnitOverHob)),
                        hob.hob.united(b.box));
                }
            }
            if (!covered) {
                add(QStringLiteral("hood"), {i},
                    QStringLiteral("Über %1 hängt keine Dunstabzugshaube. Planen Sie eine Haube über dem Kochfeld.").arg(who(hob)),
                    QStringLiteral("There is no cooker hood above %1. Plan a hood above the hob.").arg(who(hob)), hob.hob);
            }
        }
    }

    void dishwasherSink()
    {
        const std::vector<int> sinks = spotsOf(Role::Sink);
        // Without a sink the rule has nothing to measure against.
        if (sinks.empty())
            return;
        for (int i = 0; i < int(m_items.size()); ++i) {
            const Item& d = m_items[i];
            if (d.role != Role::Dishwasher)
                continue;
            // The nearest sink, by the distance between their footprints.
            int best = -1;
            double bestDistance = std::numeric_limits<double>::max();
            bool sameRun = false;
            for (int s : sinks) {
                const Item& sink = m_items[s];
                const Item& carrier = m_items[carrierOf(s)];
                // Along when the dishwasher faces the same way as the sink's carrier; then the
                // distance is the gap along the dishwasher's front. Otherwise it is the
                // straight-line gap between the footprints: 30 cm apart in x and 40 cm in y give
                // 50.
                const bool along = dot(d.normal, carrier.normal) > 0.9;
                const QPointF u = alongOf(d);
                const double distance = along ? std::max(0.0, gapOf(project(d.box, u), project(sink.hob, u)))
                                              : std::hypot(std::max(0.0, gapOf(project(d.box, QPointF(1, 0)), project(sink.hob, QPointF(1, 0)))),
                                                           std::max(0.0, gapOf(project(d.box, QPointF(0, 1)), project(sink.hob, QPointF(0, 1)))));
                // A sink in the same run always beats one round the corner; among sinks of the
                // same kind the nearer one wins.
                if (best < 0 || (along && !sameRun) || (along == sameRun && distance < bestDistance)) {
                    best = s;
                    bestDistance = distance;
                    sameRun = along;
                }
            }
            const Item& sink = m_items[best];
            // A sink round the corner is reported whatever the distance; one in the same run only
            // when it is farther than kDishwasherToSink.
            if (!sameRun) {
                add(QStringLiteral("dishwasher-sink"), {i, best},
                    QStringLiteral("%1 steht über Eck von der Spüle %2. Setzen Sie den Geschirrspüler in dieselbe Zeile "
                                   "direkt neben die Spüle.").arg(who(d), who(sink)),
                    QStringLiteral("%1 is round the corner from the sink %2. Put the dishwasher in the same run, right "
                                   "beside the sink.").arg(who(d), who(sink)),
                    d.box.united(sink.hob));
            } else if (bestDistance > kDishwasherToSink) {
                add(QStringLiteral("dishwasher-sink"), {i, best},
                    QStringLiteral("%1 steht %2 cm von der Spüle %3 entfernt. Höchstens %4 cm halten die Wege beim "
                                   "Einräumen kurz.").arg(who(d), cm(bestDistance), who(sink), cm(kDishwasherToSink)),
                    QStringLiteral("%1 is %2 cm from the sink %3. At most %4 cm keeps loading it short.")
                        .arg(who(d), cm(bestDistance), who(sink), cm(kDishwasherToSink)),
                    d.box.united(sink.hob));
            }
        }
    }

    QPointF frontMiddle(int i) const
    {
        // An article above the floor is measured at its carrier's front, where one stands to use
        // it.
        const Item& item = m_items[i];
        if (!item.onFloor()) {
            const Item& c = m_items[carrierOf(i)];
            return (c.frontLeft + c.frontRight) / 2.0;
        }
        return (item.frontLeft + item.frontRight) / 2.0;
    }

    void triangle()
    {
        // Of all sink–hob–fridge combinations, the one with the shortest perimeter is judged, with
        // at most one finding. A leg outside kTriangleLegMin to kTriangleLegMax comes first (legs
        // checked sink–hob, hob–fridge, fridge–sink), then a perimeter above kTriangleTotalMax,
        // then the first tall unit across a leg.
        const std::vector<int> sinks = spotsOf(Role::Sink);
        const std::vector<int> hobs = spotsOf(Role::Hob);
        std::vector<int> fridges;
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (m_items[i].role == Role::Fridge)
                fridges.push_back(i);
        }
        // Missing any of the three skips the rule.
        if (sinks.empty() || hobs.empty() || fridges.empty())
            return;
        // The three that lie closest together make the triangle.
        std::array<int, 3> best{};
        double bestTotal = std::numeric_limits<double>::max();
        for (int s : sinks)
            for (int h : hobs)
                for (int f : fridges) {
                    const double total = QLineF(frontMiddle(s), frontMiddle(h)).length() + QLineF(frontMiddle(h), frontMiddle(f)).length()
                        + QLineF(frontMiddle(f), frontMiddle(s)).length();
                    if (total < bestTotal) {
                        bestTotal = total;
                        best = {s, h, f};
                    }
                }
        const QPointF points[3] = {frontMiddle(best[0]), frontMiddle(best[1]), frontMiddle(best[2])};
        // The points' bounds widened by 10 cm on every side.
        const QRectF spot = around({points[0], points[1], points[2]}).adjusted(-10, -10, 10, 10);
        std::vector<int> concerned(best.begin(), best.end());
        const QString names = QStringLiteral("%1, %2, %3").arg(who(m_items[best[0]]), who(m_items[best[1]]), who(m_items[best[2]]));
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3;
            const double leg = QLineF(points[a], points[b]).length();
            if (leg < kTriangleLegMin || leg > kTriangleLegMax) {
                add(QStringLiteral("triangle"), concerned,
                    QStringLiteral("Im Arbeitsdreieck Spüle–Kochfeld–Kühlschrank (%1) ist eine Seite %2 cm lang. Jede "
                                   "Seite sollte %3 bis %4 cm messen.").arg(names, cm(leg), cm(kTriangleLegMin), cm(kTriangleLegMax)),
                    QStringLiteral("In the work triangle sink–hob–fridge (%1) one side is %2 cm long. Each side should "
                                   "measure %3 to %4 cm.").arg(names, cm(leg), cm(kTriangleLegMin), cm(kTriangleLegMax)),
                    spot);
                return;
            }
        }
        if (bestTotal > kTriangleTotalMax) {
            add(QStringLiteral("triangle"), concerned,
                QStringLiteral("Das Arbeitsdreieck (%1) ist zusammen %2 cm lang, mehr als %3 cm. Rücken Sie Spüle, "
                               "Kochfeld und Kühlschrank näher zusammen.").arg(names, cm(bestTotal), cm(kTriangleTotalMax)),
                QStringLiteral("The work triangle (%1) measures %2 cm in all, more than %3 cm. Bring sink, hob and fridge "
                               "closer together.").arg(names, cm(bestTotal), cm(kTriangleTotalMax)),
                spot);
            return;
        }
        // The three and the carriers of sink and hob are not obstacles in their own triangle.
        std::set<int> ends{best[0], best[1], best[2], carrierOf(best[0]), carrierOf(best[1])};
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& t = m_items[k];
            if (ends.count(k) || !t.isTall())
                continue;
            for (int a = 0; a < 3; ++a) {
                const QLineF leg(points[a], points[(a + 1) % 3]);
                // The box is shrunk by kEpsilon so that a leg which only grazes a unit's side does
                // not cross it.
                if (!crosses(leg, t.box.adjusted(kEpsilon, kEpsilon, -kEpsilon, -kEpsilon)))
                    continue;
                concerned.push_back(k);
                add(QStringLiteral("triangle"), concerned,
                    QStringLiteral("Der Hochschrank %1 steht im Arbeitsdreieck (%2) im Weg. Stellen Sie ihn an das "
                                   "Ende der Zeile.").arg(who(t), names),
                    QStringLiteral("The tall unit %1 stands in the way of the work triangle (%2). Put it at the end of "
                                   "the run.").arg(who(t), names),
                    spot);
                return;
            }
        }
    }

    static bool crosses(const QLineF& line, const QRectF& r)
    {
        // A segment crosses when either end lies inside the rectangle, or when it meets one of the
        // four edges within both segments.
        if (r.contains(line.p1()) || r.contains(line.p2()))
            return true;
        const QLineF edges[4] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                 {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        for (const QLineF& e : edges) {
            if (line.intersects(e, nullptr) == QLineF::BoundedIntersection)
                return true;
        }
        return false;
    }

    void windowBlocked()
    {
        // A tall or wall unit blocks a window when their height bands and their extents along the
        // window each overlap by more than kOverlap, and it stands no more than kBeforeWindow from
        // the window along its normal. All blockers of one window make one finding.
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& w = m_items[k];
            if (w.role != Role::Window)
                continue;
            const QPointF u = alongOf(w);
            std::vector<int> blocking;
            QRectF spot = w.box;
            for (int i = 0; i < int(m_items.size()); ++i) {
                const Item& b = m_items[i];
                if (!(b.isTall() || b.role == Role::Wall) || !bandsOverlap(b.z0, b.z1, w.z0, w.z1, kOverlap))
                    continue;
                if (overlapOf(project(b.box, u), project(w.box, u)) <= kOverlap)
                    continue;
                const double gap = gapOf(project(b.box, w.normal), project(w.box, w.normal));
                if (gap > kBeforeWindow)
                    continue;
                blocking.push_back(i);
                spot = spot.united(b.box);
            }
            if (blocking.empty())
                continue;
            const QString names = who(m_items, blocking);
            blocking.push_back(k);
            add(QStringLiteral("window-blocked"), blocking,
                QStringLiteral("%1 steht vor dem Fenster %2. Planen Sie dort Unterschränke oder freie Wand.")
                    .arg(names, who(w)),
                QStringLiteral("%1 stands in front of the window %2. Plan base units or open wall there.")
                    .arg(names, who(w)),
                spot);
        }
    }

    void doorBlocked()
    {
        // Furniture whose bottom lies below the door's top blocks the door when it reaches into
        // the leaf's swing or shares more than kOverlap with the door's own footprint. One finding
        // per door, marked on the leaf's square.
        for (int k = 0; k < int(m_items.size()); ++k) {
            const Item& d = m_items[k];
            if (d.role != Role::Door)
                continue;
            const Front leaf = doorLeaf(d);
            std::vector<int> blocking;
            QRectF spot = sweep(leaf, d.normal);
            for (int i = 0; i < int(m_items.size()); ++i) {
                const Item& b = m_items[i];
                if (!isFurniture(b) || b.z0 >= d.z1)
                    continue;
                if (!inSwing(b.box, leaf, d.normal) && !sharesArea(b.box, d.box, kOverlap))
                    continue;
                blocking.push_back(i);
            }
            if (blocking.empty())
                continue;
            const QString names = who(m_items, blocking);
            blocking.push_back(k);
            add(QStringLiteral("door-blocked"), blocking,
                QStringLiteral("%1 steht im Schwenkbereich der Zimmertür %2. Halten Sie Tür und Durchgang frei.")
                    .arg(names, who(d)),
                QStringLiteral("%1 stands in the swing of the room door %2. Keep the door and the way through clear.")
                    .arg(names, who(d)),
                spot);
        }
    }

    const Plan& m_plan;
    const std::vector<Item>& m_items;
    std::vector<Finding> m_found;
    // Maps the door-clash key (lower index, higher index, wall or not) to the index in m_found of
    // the finding already made for it.
    std::map<std::tuple<int, int, bool>, int> m_clashes;
};

} // namespace

// The rule names, in the order run() executes them.
const std::vector<QString>& ruleIds()
{
    static const std::vector<QString> ids{
        QStringLiteral("overlap"),        QStringLiteral("door-clash"),      QStringLiteral("aisle"),
        QStringLiteral("hob-side"),       QStringLiteral("hob-window"),      QStringLiteral("hood"),
        QStringLiteral("sink-side"),      QStringLiteral("dishwasher-sink"), QStringLiteral("triangle"),
        QStringLiteral("window-blocked"), QStringLiteral("door-blocked")};
    return ids;
}

std::vector<Finding> runRules(const Plan& plan)
{
    // A fresh Rules is built for each call.
    return Rules(plan).run();
}

} // namespace duxo::checks
