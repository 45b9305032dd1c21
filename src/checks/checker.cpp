/*
 * Builds the Plan that the planning rules read, from the scene and the catalogue, and turns their
 * findings into keys and text. plan() walks the article nodes of the three free-form containers
 * and takes each article's role, label and catalogue size from the RoleBook. It maps the catalogue
 * box through the node's absolute matrix to a plan footprint, a height band, a front line and an
 * outward normal. addFronts then adds doors, drawers, appliance doors, handles and the hob area
 * from the article's mesh parts, and items are ordered by their row in the POS table. findings()
 * runs the rules; the free functions key findings by rule and node names for dismissal, and write
 * them as tab-separated lines or JSON.
 */
#include "checker.h"

#include "thresholds.h"

#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "engine/meshnode.h"
#include "planner/state.h"
#include "scene/article_ops.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMatrix4x4>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace duxo::checks {

namespace {

// Plan coordinates of a room point: X across, Y from the front wall.
QPointF onPlan(const QVector3D& room)
{
    return {room.x(), room.z()};
}

// A zero-length vector gives (0, 1) rather than a division by zero.
QPointF unit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(0, 1);
}

// The part's box in the article's frame: its extents placed by its placement in the article.
engine::Extents inArticle(const engine::Node& part)
{
    engine::Extents local = part.localExtents();
    engine::Extents placed;
    // A part with no geometry gives an empty box, which every caller skips.
    if (local.empty)
        return placed;
    const QMatrix4x4 m = part.localMatrix();
    // Each corner index picks min or max per axis from its bits (1 for x, 2 for y, 4 for z; corner
    // 5 is max x, min y, max z). All eight corners are mapped, so a rotated part still gets a box
    // that encloses it.
    for (int corner = 0; corner < 8; ++corner) {
        placed.add(m.map(QVector3D(corner & 1 ? local.max.x() : local.min.x(), corner & 2 ? local.max.y() : local.min.y(),
                                   corner & 4 ? local.max.z() : local.min.z())));
    }
    return placed;
}

// toRoom is the article's absolute matrix. In the article frame x runs along the width, y runs
// from 0 back to the front face at minus the depth, and z runs upward. plan() keeps the room's x
// and z; height() keeps only the room's y.
struct Placed {
    QMatrix4x4 toRoom;
    QPointF plan(float x, float y, float z) const { return onPlan(toRoom.map(QVector3D(x, y, z))); }
    double height(float x, float y, float z) const { return toRoom.map(QVector3D(x, y, z)).y(); }
};

// Walks the article's direct mesh parts once and sorts each by name. Door and glass-door parts
// (appliance doors on a dishwasher), drawer parts and oven parts become fronts. Handle parts
// become handle boxes unless the hinge side hides them, and a hob part narrows item.hob. One part
// can count in more than one of these. Each front is then measured on its front face and given its
// reach and hinge side.
void addFronts(Item& item, const engine::Node& article, const Placed& at, const RoleBook::Entry& e)
{
    struct Found {
        Front::Kind kind;
        engine::Extents box;
    };
    std::vector<Found> found;
    for (int i = 0; i < article.childCount(); ++i) {
        const engine::Node& part = *article.child(i);
        if (part.kind() != engine::NodeKind::Mesh)
            continue;
        const QString& name = part.name();
        std::optional<Front::Kind> kind;
        // The name tests run in this order, so a drawer part whose name also mentions the oven
        // stays a drawer.
        if (name.startsWith(u"F_TUTUER") || name.startsWith(u"F_TUGLAS"))
            kind = item.role == Role::Dishwasher ? Front::Kind::ApplianceDoor : Front::Kind::Door;
        else if (name.startsWith(u"F_TULADE"))
            kind = Front::Kind::Drawer;
        else if (name.contains(u"BACKOFEN"))
            kind = Front::Kind::ApplianceDoor;
        if (kind) {
            const engine::Extents box = inArticle(part);
            if (!box.empty)
                found.push_back({*kind, box});
        }
        if (name.contains(u"GRIFF")) {
            // The hinge side shows one of the two handle slots of a door (tag 1 hides the right-hand
            // slots, tag 2 the left-hand ones), as the 3D view does.
            const bool hidden = (article.tag() == 1 && (name.contains(u"URECHTS") || name.contains(u"ORECHTS")))
                || (article.tag() == 2 && (name.contains(u"ULINKS") || name.contains(u"OLINKS")));
            const engine::Extents box = inArticle(part);
            if (!hidden && !box.empty) {
                Item::Handle handle;
                // The handle's x–y extent is mapped at zero height and normalised, since the
                // article's rotation can swap or flip the corners.
                handle.box = QRectF(at.plan(box.min.x(), box.min.y(), 0), at.plan(box.max.x(), box.max.y(), 0)).normalized();
                handle.z0 = at.height(0, 0, box.min.z());
                handle.z1 = at.height(0, 0, box.max.z());
                // The matrix can turn the box over, so the band is reordered to keep z0 below z1.
                if (handle.z0 > handle.z1)
                    std::swap(handle.z0, handle.z1);
                item.handles.push_back(handle);
            }
        }
        if (name.contains(u"KOCHFELD")) {
            const engine::Extents box = inArticle(part);
            if (!box.empty) {
                const QPointF a = at.plan(box.min.x(), box.min.y(), 0), b = at.plan(box.max.x(), box.max.y(), 0);
                // Replaces the whole footprint that plan() set before calling here; with several
                // hob parts the last one wins.
                item.hob = QRectF(a, b).normalized();
            }
        }
    }
    // A free-standing fridge shows no door of its own: its whole front opens to the hinge side.
    if (found.empty() && item.role == Role::Fridge) {
        // Without a door part, the fridge's door is a zero-depth box over its whole catalogue
        // width and height, lying on the front face.
        engine::Extents whole;
        whole.add(QVector3D(0, -float(e.tiefe), 0));
        whole.add(QVector3D(float(e.breite), -float(e.tiefe), float(e.hoehe)));
        found.push_back({Front::Kind::Door, whole});
    }
    // Counted before the loop because the hinge side depends on how many doors the article has.
    const int doors = int(std::count_if(found.begin(), found.end(), [](const Found& f) { return f.kind == Front::Kind::Door; }));
    const float middle = float(e.breite) / 2.0f;
    for (const Found& f : found) {
        Front front;
        front.kind = f.kind;
        // The front face is the part's lowest y, the side toward the room.
        const float y = f.box.min.y();
        front.left = at.plan(f.box.min.x(), y, 0);
        front.right = at.plan(f.box.max.x(), y, 0);
        front.z0 = at.height(f.box.min.x(), y, f.box.min.z());
        front.z1 = at.height(f.box.min.x(), y, f.box.max.z());
        if (front.z0 > front.z1)
            std::swap(front.z0, front.z1);
        const double width = f.box.max.x() - f.box.min.x();
        // Example: an 80 cm unit with two 40 cm doors has centres at 20 and 60 against a middle of
        // 40, so the left door is hinged left and the right door hinged right.
        const float centre = (f.box.min.x() + f.box.max.x()) / 2.0f;
        switch (f.kind) {
        case Front::Kind::Door:
            front.reach = width;
            // ANSCHLAG: 1 hinged right, 2 hinged left; pairs of doors and corner doors open outward.
            if (doors == 1 && article.tag() == 1)
                front.hingedRight = true;
            else if (doors == 1 && article.tag() == 2)
                front.hingedRight = false;
            else
                front.hingedRight = centre > middle;
            break;
        case Front::Kind::Drawer:
            // A drawer pulls out to the catalogue depth less 10 cm, but at least 20 cm: a depth of
            // 56 gives 46, a depth of 25 gives 20.
            front.reach = std::max(20.0, e.tiefe - 10.0);
            break;
        case Front::Kind::ApplianceDoor:
            front.reach = limits::kApplianceDoorReach;
            break;
        }
        item.fronts.push_back(front);
    }
}

} // namespace

// Without a database the RoleBook gets a null handle and answers each article with its number as
// label, role Other and no size.
Checker::Checker(planner::Planner& p)
    : m_p(p)
    , m_book(p.db ? p.db->handle() : nullptr)
{
}

// Room size comes from the planner's current room. The position of each item is its row number in
// the POS dump, counting from 1.
Plan Checker::plan()
{
    Plan plan;
    plan.width = m_p.aktRAUMBREITE;
    plan.depth = m_p.aktRAUMTIEFE;
    plan.height = m_p.aktRAUMHOEHE;

    std::unordered_map<QString, int> order;
    if (m_p.data) {
        const catalogue::PlainTable pos = m_p.data->tablePOS.dump();
        const int ident = pos.columnIndex(QStringLiteral("IDENT"));
        // Without an IDENT column the loop does not run and every item gets position 0; for an
        // IDENT in several rows, emplace keeps the first.
        for (int row = 0; ident >= 0 && row < int(pos.rows.size()); ++row)
            order.emplace(pos.rows[row].value(ident).toString(), row + 1);
    }

    // A container the planner does not have is skipped.
    for (const engine::Node* container : {m_p.nodes.freeformARTIKEL, m_p.nodes.freeformGROUP, m_p.nodes.freeformSELFILUM}) {
        if (!container)
            continue;
        for (const engine::Node* article : scene::articleNodes(*container)) {
            const QString number = scene::articleNumber(article->name());
            const RoleBook::Entry& e = m_book.entry(number);
            Item item;
            item.ident = article->name();
            const auto found = order.find(item.ident);
            // An article without a POS row gets 0, which the sort below sends last.
            item.position = found == order.end() ? 0 : found->second;
            item.label = e.label;
            item.nameDe = e.t1;
            item.nameEn = e.t1e;
            item.role = e.role;
            // Room elements, doors included, have the catalogue size; an article may be resized.
            const Placed at{article->absoluteMatrix()};
            const float B = float(e.breite), T = float(e.tiefe), H = float(e.hoehe);
            std::vector<QPointF> corners;
            double z0 = 1e9, z1 = -1e9;
            for (int c = 0; c < 8; ++c) {
                // The corner bits pick 0 or the size per axis: x from 0 to B, y from -T to 0, z
                // from 0 to H, so the front face is at y = -T.
                const QVector3D local(c & 1 ? B : 0.0f, c & 2 ? -T : 0.0f, c & 4 ? H : 0.0f);
                const QVector3D room = at.toRoom.map(local);
                corners.push_back(onPlan(room));
                // The room's y is the height, so the eight mapped corners give the vertical band,
                // and their plan points give the footprint bounds below.
                z0 = std::min(z0, double(room.y()));
                z1 = std::max(z1, double(room.y()));
            }
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const QPointF& c : corners) {
                x0 = std::min(x0, c.x());
                y0 = std::min(y0, c.y());
                x1 = std::max(x1, c.x());
                y1 = std::max(y1, c.y());
            }
            item.box = QRectF(QPointF(x0, y0), QPointF(x1, y1));
            item.z0 = z0;
            item.z1 = z1;
            item.frontLeft = at.plan(0, -T, 0);
            item.frontRight = at.plan(B, -T, 0);
            // The normal runs from the front line toward a point 1 cm further forward, so it faces
            // out of the unit into the room.
            item.normal = unit(at.plan(0, -T - 1.0f, 0) - item.frontLeft);
            // The hob area defaults to the whole footprint; addFronts narrows it when a hob part
            // exists, so addFronts must run after this line.
            item.hob = item.box;
            addFronts(item, *article, at, e);
            // A handle sits on its own fronts: one a catalogue draws past the carcase's side is taken
            // as ending there, where a neighbour's front begins.
            const QRectF onFront = item.box.united(QRectF(item.frontLeft, item.frontRight + item.normal * 10.0).normalized());
            // A handle is cut back to the footprint plus the 10 cm strip ahead of the front; a
            // handle wholly outside that area becomes empty.
            for (Item::Handle& handle : item.handles)
                handle.box = handle.box.intersected(onFront);
            plan.items.push_back(std::move(item));
        }
    }
    // stable_sort keeps the scene order among equal positions, including the articles at position
    // 0.
    std::stable_sort(plan.items.begin(), plan.items.end(), [](const Item& a, const Item& b) {
        // Articles without a record (none in a consistent plan) go last.
        const int pa = a.position == 0 ? INT_MAX : a.position;
        const int pb = b.position == 0 ? INT_MAX : b.position;
        return pa < pb;
    });
    return plan;
}

std::vector<Finding> Checker::findings(const Plan& plan)
{
    return runRules(plan);
}

// Idents are sorted so the key does not depend on item order: an overlap of articles named B and A
// is keyed "overlap", a tab, then "A,B". Position numbers are not used, so the key survives
// renumbering.
QString findingKey(const Finding& finding, const Plan& plan)
{
    QStringList idents;
    for (int i : finding.items)
        idents << plan.items[i].ident;
    idents.sort();
    return finding.rule + u'\t' + idents.join(u',');
}

QString positionsText(const Finding& finding, const Plan& plan)
{
    QStringList numbers;
    // Numbers follow the finding's item order; an article without a POS row shows 0.
    for (int i : finding.items)
        numbers << QString::number(plan.items[i].position);
    return numbers.join(u',');
}

std::vector<Finding> shownFindings(const std::vector<Finding>& all, const Plan& plan, const QSet<QString>& dismissed)
{
    std::vector<Finding> shown;
    for (const Finding& f : all) {
        // Keys are rebuilt from plan.items by index, so plan must be the plan the findings were
        // made from.
        if (!dismissed.contains(findingKey(f, plan)))
            shown.push_back(f);
    }
    return shown;
}

QString findingsAsLines(const std::vector<Finding>& findings, const Plan& plan, bool german)
{
    QString out;
    for (const Finding& f : findings)
        out += f.rule + u'\t' + positionsText(f, plan) + u'\t' + (german ? f.text.de : f.text.en) + u'\n';
    return out;
}

QString findingsAsJson(const std::vector<Finding>& findings, const Plan& plan, bool german)
{
    QJsonArray array;
    for (const Finding& f : findings) {
        QJsonArray positions;
        for (int i : f.items)
            positions.append(plan.items[i].position);
        array.append(QJsonObject{{QStringLiteral("rule"), f.rule},
                                 {QStringLiteral("positions"), positions},
                                 {QStringLiteral("text"), german ? f.text.de : f.text.en}});
    }
    // The indented JSON bytes are turned back into a QString as UTF-8.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace duxo::checks
