/*
 * Builds the engine meshes that the catalogue stores for parts. These are nominal 100 cm models
 * (carcase, boards, plinth, fronts), handles, and real-size models of appliances, room items and
 * decoration. Most functions start from an empty MeshData, bind a MeshBuilder to it and append
 * boxes and cylinders, so the object name given with each primitive decides which mesh object
 * receives it. All models use x across, z up, and y from the front at negative values back to 0.
 * Handles are built around the origin by centredHandle, then moved by reachFromMount so that they
 * start at their mount point.
 */
#include "partmeshes.h"

#include "meshbuilder.h"

#include <cmath>

namespace duxo::tools::meshes {

using engine::MeshData;
using V = QVector3D;

namespace {
// Narrows double coordinates to QVector3D's float components, so the builders can do their
// arithmetic in double.
V v(double x, double y, double z) { return V(float(x), float(y), float(z)); }
} // namespace

// The carcase keeps its panel thickness: only vertices beyond the stretch thresholds move.
MeshData carcase()
{
    MeshData m;
    MeshBuilder b(m);
    const QString lr = QStringLiteral("F_TULR_T"), vh = QStringLiteral("F_TUVH_T"), ou = QStringLiteral("F_TUOU_T");
    // Six panels inside the 100 cm cube: two 1.6 cm sides at x 0 and 98.4, and a bottom and top
    // between them that stop at y -1. A 1 cm back panel fills y -1..0, and a shelf at z 36..37.6
    // ends at y -3, 2 cm short of the back panel. Every panel sends its faces to the same three
    // direction names.
    b.box(v(0, -100, 0), v(1.6, 0, 100), lr, vh, ou);
    b.box(v(98.4, -100, 0), v(100, 0, 100), lr, vh, ou);
    b.box(v(1.6, -100, 0), v(98.4, -1, 1.6), lr, vh, ou);
    b.box(v(1.6, -100, 98.4), v(98.4, -1, 100), lr, vh, ou);
    b.box(v(1.6, -1, 1.6), v(98.4, 0, 98.4), lr, vh, ou);
    b.box(v(1.6, -100, 36), v(98.4, -3, 37.6), lr, vh, ou);
    return m;
}

MeshData board()
{
    MeshData m;
    // One 100 cm cube whose left/right, front/back and top/bottom faces go to three separate
    // objects; worktop builds the same mesh.
    MeshBuilder(m).box(v(0, -100, 0), v(100, 0, 100), QStringLiteral("F_TULR_T"), QStringLiteral("F_TUVH_T"),
                       QStringLiteral("F_TUOU_T"));
    return m;
}

MeshData worktop()
{
    MeshData m;
    MeshBuilder(m).box(v(0, -100, 0), v(100, 0, 100), QStringLiteral("F_TULR_T"), QStringLiteral("F_TUVH_T"),
                       QStringLiteral("F_TUOU_T"));
    return m;
}

MeshData plinth()
{
    MeshData m;
    // Left/right and top/bottom faces share SEITE_T, so only the front/back faces stay in
    // F_TUVH_T.
    MeshBuilder(m).box(v(0, -100, 0), v(100, 0, 100), QStringLiteral("SEITE_T"), QStringLiteral("F_TUVH_T"),
                       QStringLiteral("SEITE_T"));
    return m;
}

MeshData scaledBox()
{
    MeshData m;
    MeshBuilder(m).box(v(0, -100, 0), v(100, 0, 100), QStringLiteral("LR"), QStringLiteral("VH"), QStringLiteral("OU"));
    return m;
}

MeshData front(FrontStyle style)
{
    MeshData m;
    MeshBuilder b(m);
    const QString t = QStringLiteral("F_TU_T");
    // Each style stays within x 0..100, y -100..0, z 0..100, as the other nominal models do.
    switch (style) {
    case FrontStyle::Plain:
        b.box(t, v(0, -100, 0), v(100, 0, 100));
        break;
    case FrontStyle::Framed:
    case FrontStyle::Glazed: {
        // frame bars 7 cm wide; the panel sits 0.6 cm behind them (absent on a glazed frame)
        if (style == FrontStyle::Framed)
            b.box(t, v(0, -99.4, 0), v(100, 0, 100));
        // The bars are 2 cm deep (y -100..-98). The side bars run full height, and the top and
        // bottom bars fill x 7..93 between them. With the panel front at -99.4, the bars stand 0.6
        // cm proud of it.
        b.box(t, v(0, -100, 0), v(7, -98, 100));
        b.box(t, v(93, -100, 0), v(100, -98, 100));
        b.box(t, v(7, -100, 0), v(93, -98, 7));
        b.box(t, v(7, -100, 93), v(93, -98, 100));
        break;
    }
    case FrontStyle::GripRecessTop:
        // The top 3.5 cm is a separate box whose front sits at -98.8, 1.2 cm behind the main face,
        // which leaves the grip recess along the top edge.
        b.box(t, v(0, -100, 0), v(100, 0, 96.5));
        b.box(t, v(0, -98.8, 96.5), v(100, 0, 100));
        break;
    case FrontStyle::GripRecessBottom:
        b.box(t, v(0, -100, 3.5), v(100, 0, 100));
        b.box(t, v(0, -98.8, 0), v(100, 0, 3.5));
        break;
    }
    // Every style also gets this full-size cube in its own object M_TUMASS, added after the
    // style's geometry.
    b.box(QStringLiteral("M_TUMASS"), v(0, -100, 0), v(100, 0, 100));
    return m;
}

namespace {

// Declared here because handle() calls it before its definition in the second anonymous namespace.
MeshData centredHandle(const QString& form, HandleDirection direction, double length);

// Moves the mesh so that it ends at the mount point on the side it reaches from.
void reachFromMount(MeshData& m, HandleReach reach)
{
    engine::Extents box;
    for (const engine::MeshObject& o : m)
        for (const QVector3D& v : o.vertices)
            box.add(v);
    QVector3D shift;
    // Right moves the minimum x to 0, so the handle runs from the mount toward +x, and Left moves
    // the maximum x to 0, so it runs toward -x. Up and Down do the same on z, and y is never
    // moved. Example: a horizontal bar of length 20 spans x -10..10, and Right shifts it by +10 to
    // 0..20.
    switch (reach) {
    case HandleReach::Centred:
        return;
    case HandleReach::Right:
        shift.setX(-box.min.x());
        break;
    case HandleReach::Left:
        shift.setX(-box.max.x());
        break;
    case HandleReach::Up:
        shift.setZ(-box.min.z());
        break;
    case HandleReach::Down:
        shift.setZ(-box.max.z());
        break;
    }
    for (engine::MeshObject& o : m)
        for (QVector3D& v : o.vertices)
            v += shift;
}

} // namespace

MeshData handle(const QString& form, HandleDirection direction, double length, HandleReach reach)
{
    MeshData m = centredHandle(form, direction, length);
    // The form none yields the noHandle speck, which stays where it is whatever the reach.
    if (form != QLatin1String("none"))
        reachFromMount(m, reach);
    return m;
}

namespace {

// Builds the handle centred on the origin in x and z, reaching from y 0 out to -depth. The knob,
// none and cup forms are picked out by name. Every other form string becomes a grip on two posts,
// with depth 1.6 for bar and 3.0 otherwise, and half-thickness 0.4 for leather and 0.6 otherwise.
MeshData centredHandle(const QString& form, HandleDirection direction, double length)
{
    MeshData m;
    MeshBuilder b(m);
    const QString n = QStringLiteral("GRIFF");
    const bool vertical = direction == HandleDirection::Vertical;
    if (form == QLatin1String("knob")) {
        // A 1.2 cm square stem 2.2 cm deep, capped by a 2.8 cm square 1.2 cm thick; the length and
        // the direction are ignored.
        b.box(n, v(-0.6, -2.2, -0.6), v(0.6, 0, 0.6));
        b.box(n, v(-1.4, -3.4, -1.4), v(1.4, -2.2, 1.4));
        return m;
    }
    if (form == QLatin1String("none"))
        return noHandle();
    const double half = length / 2, depth = form == QLatin1String("bar") ? 1.6 : 3.0;
    const double thick = form == QLatin1String("leather") ? 0.4 : 0.6;
    // A post is a quarter of the half-length, capped at 1.5. Example: length 16 gives half 8 and
    // post 1.5, so the posts sit at x -6.5..-5 and 5..6.5. Length 4 gives post 0.5, so the posts
    // sit at -1.5..-1 and 1..1.5.
    const double post = std::min(1.5, half / 4);
    if (form == QLatin1String("cup")) {
        // A fixed 8 by 3 cm shell 1.8 cm deep, whatever the length or direction.
        b.box(n, v(-4, -1.8, -1.5), v(4, 0, 1.5));
        return m;
    }
    if (!vertical) {
        // The grip spans y -depth to -depth + 2*thick; for a bar with thick 0.6 that is
        // -1.6..-0.4, and the posts fill -0.4..0 back to the door face.
        b.box(n, v(-half, -depth, -thick), v(half, -depth + 2 * thick, thick));
        b.box(n, v(-half + post, -depth + 2 * thick, -thick), v(-half + 2 * post, 0, thick));
        b.box(n, v(half - 2 * post, -depth + 2 * thick, -thick), v(half - post, 0, thick));
    } else {
        // Vertical swaps the roles of x and z: the grip runs along z and the posts sit near its
        // two ends.
        b.box(n, v(-thick, -depth, -half), v(thick, -depth + 2 * thick, half));
        b.box(n, v(-thick, -depth + 2 * thick, -half + post), v(thick, 0, -half + 2 * post));
        b.box(n, v(-thick, -depth + 2 * thick, half - 2 * post), v(thick, 0, half - post));
    }
    return m;
}

} // namespace

// "No handle": one invisible speck, so the file is a valid mesh and the slot still has a node.
MeshData noHandle()
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("LEER"), v(0, -0.01, 0), v(0.01, 0, 0.01));
    m.back().visible = false;
    return m;
}

MeshData planSymbol(double w, double d, double z)
{
    MeshData m;
    // Built by hand as one quad at height z over x 0..w and y -d..0, as two triangles. Its texture
    // coordinates run 0..1, so the texture covers it once at any size instead of repeating every
    // 100 cm.
    engine::MeshObject o{QStringLiteral("SHAPE"), {}, {}, {}, true};
    o.vertices = {v(0, -d, z), v(w, -d, z), v(w, 0, z), v(0, 0, z)};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.faces = {{0, 1, 2}, {0, 2, 3}};
    m.push_back(o);
    return m;
}

MeshData solid(const QString& name, double w, double d, double h)
{
    MeshData m;
    MeshBuilder(m).box(name, v(0, -d, 0), v(w, 0, h));
    return m;
}

MeshData oven(double w, double h, double d)
{
    MeshData m;
    MeshBuilder b(m);
    // The housing starts 2 cm behind the front, so the panel, the glass and, further out, the
    // handle bar and knobs stand on its face. There are three knobs at x 8, 14 and 20 whatever the
    // width.
    b.box(QStringLiteral("GEHAEUSE"), v(0, -d + 2, 0), v(w, 0, h));
    b.box(QStringLiteral("BLENDE"), v(0.5, -d, h - 12), v(w - 0.5, -d + 2, h - 0.5));
    b.box(QStringLiteral("GLAS"), v(3, -d - 0.1, 4), v(w - 3, -d + 2, h - 16));
    b.cylinderX(QStringLiteral("GRIFFSTANGE"), v(6, -d - 3, h - 18), 0.8, w - 12);
    for (int i = 0; i < 3; ++i)
        b.cylinder(QStringLiteral("KNEBEL"), v(8 + i * 6, -d - 1, h - 6), 1.4, 1.2);
    return m;
}

MeshData hob(double w, double d)
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("CERANFELD"), v(0, -d, 0), v(w, 0, 0.6));
    // The zone radius is 0.17 of the shorter side, and the four zones sit at 30 % and 70 % of
    // width and depth. Zone 1 (right, rear row) is 1.2 times larger. Example: 60 by 52 gives r
    // 8.84, and 10.61 for zone 1.
    const double r = std::min(w, d) * 0.17;
    for (int i = 0; i < 4; ++i) {
        const double cx = w * (i % 2 ? 0.7 : 0.3), cy = -d * (i / 2 ? 0.7 : 0.3);
        b.cylinder(QStringLiteral("KOCHZONE"), v(cx, cy, 0.6), r * (i == 1 ? 1.2 : 1.0), 0.05, 24);
    }
    return m;
}

MeshData sink(double w, double d, bool corner)
{
    MeshData m;
    MeshBuilder b(m);
    const QString rim = QStringLiteral("RAND"), bowlName = QStringLiteral("BECKEN");
    // A corner bowl takes 40 % of the width; any other bowl takes 55 %, capped at 45 cm, so w 80
    // gives a bowl from x 4 to 48. The bowl runs from 6 cm behind the front to y -8 and drops 18
    // cm, made of a 1 cm floor and four 0.8 cm walls.
    const double bowlW = corner ? w * 0.4 : std::min(w * 0.55, 45.0);
    const double x0 = corner ? w * 0.1 : 4, x1 = x0 + bowlW;
    const double y0 = -d + 6, y1 = -8;
    b.box(rim, v(0, -d, 0), v(w, 0, 0.8));
    b.box(bowlName, v(x0, y0, -18), v(x1, y1, -17));
    b.box(bowlName, v(x0, y0, -18), v(x0 + 0.8, y1, 0.8));
    b.box(bowlName, v(x1 - 0.8, y0, -18), v(x1, y1, 0.8));
    b.box(bowlName, v(x0, y0, -18), v(x1, y0 + 0.8, 0.8));
    b.box(bowlName, v(x0, y1 - 0.8, -18), v(x1, y1, 0.8));
    // The tap is a 28 cm column 4 cm from the back, centred on the bowl, with a crossbar at z 27
    // and a spout reaching forward to y -20.
    b.cylinder(QStringLiteral("ARMATUR"), v((x0 + x1) / 2, -4, 0.8), 1.6, 28);
    b.cylinderX(QStringLiteral("ARMATUR"), v((x0 + x1) / 2 - 0.8, -4, 27), 1.1, 1.6);
    b.box(QStringLiteral("ARMATUR"), v((x0 + x1) / 2 - 0.9, -20, 26), v((x0 + x1) / 2 + 0.9, -4, 28));
    // Only a straight sink wider than 60 cm gets drainer grooves: six 1 cm strips, 6 cm apart,
    // right of the bowl.
    if (!corner && w > 60)
        for (int i = 0; i < 6; ++i)
            b.box(QStringLiteral("RILLEN"), v(x1 + 4, y0 + 4 + i * 6, 0.8), v(w - 4, y0 + 5 + i * 6, 0.9));
    return m;
}

MeshData hood(double w, double d, double h, bool country)
{
    MeshData m;
    MeshBuilder b(m);
    // Three stacked boxes that narrow upward: full size to 12 cm, then 80 % width and 85 % depth
    // to 0.45 h, then half width and 55 % depth to the top.
    if (country) {
        b.box(QStringLiteral("HAUBE"), v(0, -d, 0), v(w, 0, 12));
        b.box(QStringLiteral("HAUBE"), v(w * 0.1, -d * 0.85, 12), v(w * 0.9, 0, h * 0.45));
        b.box(QStringLiteral("HAUBE"), v(w * 0.25, -d * 0.55, h * 0.45), v(w * 0.75, 0, h));
        return m;
    }
    b.box(QStringLiteral("SCHIRM"), v(0, -d, 0), v(w, 0, 5));
    b.box(QStringLiteral("FILTER"), v(3, -d + 3, -0.2), v(w - 3, -3, 0));
    b.box(QStringLiteral("KAMIN"), v(w / 2 - 13, -25, 5), v(w / 2 + 13, 0, h));
    return m;
}

MeshData fridge(double w, double d, double h)
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("KORPUS"), v(0, -d + 3, 0), v(w, 0, h));
    // The doors are split at 62 % and 63 % of the height, leaving a 1 % gap, and sit 3 cm deep in
    // front of the body.
    b.box(QStringLiteral("TUER"), v(0, -d, 2), v(w, -d + 3, h * 0.62));
    b.box(QStringLiteral("TUER"), v(0, -d, h * 0.63), v(w, -d + 3, h));
    b.box(QStringLiteral("GRIFFLEISTE"), v(w - 5, -d - 2.5, h * 0.45), v(w - 3, -d, h * 0.6));
    b.box(QStringLiteral("GRIFFLEISTE"), v(w - 5, -d - 2.5, h * 0.66), v(w - 3, -d, h * 0.8));
    return m;
}

MeshData washer(double w, double d, double h)
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("GEHAEUSE"), v(0, -d, 0), v(w, 0, h));
    b.box(QStringLiteral("BLENDE"), v(1, -d - 0.5, h - 13), v(w - 1, -d, h - 2));
    // Sixteen 4 cm boxes on a circle of radius 0.28 w around x w/2, z 0.42 h form the porthole
    // ring, with a square glass of half-side 0.7 r inside it. Example: 60 by 85 gives r 16.8,
    // centred at z 35.7.
    const double r = w * 0.28;
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * M_PI * i / 16;
        b.box(QStringLiteral("BULLAUGE"), v(w / 2 + r * std::cos(a) - 2, -d - 2, h * 0.42 + r * std::sin(a) - 2),
              v(w / 2 + r * std::cos(a) + 2, -d, h * 0.42 + r * std::sin(a) + 2));
    }
    b.box(QStringLiteral("GLAS"), v(w / 2 - r * 0.7, -d - 1, h * 0.42 - r * 0.7), v(w / 2 + r * 0.7, -d, h * 0.42 + r * 0.7));
    return m;
}

MeshData windowFrame(double w, double h, double d, bool fanlight)
{
    MeshData m;
    MeshBuilder b(m);
    const QString f = QStringLiteral("RAHMEN");
    // The frame bars are 7 cm wide. A centre mullion appears only above 80 cm of width, and a
    // transom at 75 % of the height only with a fanlight.
    const double t = 7;
    b.box(f, v(0, -d, 0), v(t, -1, h));
    b.box(f, v(w - t, -d, 0), v(w, -1, h));
    b.box(f, v(t, -d, 0), v(w - t, -1, t));
    b.box(f, v(t, -d, h - t), v(w - t, -1, h));
    if (w > 80)
        b.box(f, v(w / 2 - 3, -d + 1, t), v(w / 2 + 3, -2, h - t));
    if (fanlight)
        b.box(f, v(t, -d + 1, h * 0.75), v(w - t, -2, h * 0.75 + 5));
    b.box(QStringLiteral("FENSTERBANK"), v(-3, -d - 6, -2), v(w + 3, -1, 0));
    return m;
}

MeshData pane(double w, double h)
{
    MeshData m;
    engine::MeshObject o{QStringLiteral("SCHEIBE"), {}, {}, {}, true};
    // The 0..1 texture coordinates make the view texture fill the pane once, whatever its size.
    o.vertices = {v(0, -0.5, 0), v(w, -0.5, 0), v(w, -0.5, h), v(0, -0.5, h)};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.faces = {{0, 1, 2}, {0, 2, 3}};
    m.push_back(o);
    return m;
}

MeshData doorFrame(double w, double h, double d)
{
    MeshData m;
    MeshBuilder b(m);
    const QString f = QStringLiteral("ZARGE");
    // The frame wraps the opening from outside, so the mesh spans x -6..w+6 and z 0..h+6.
    b.box(f, v(-6, -d, 0), v(0, 0, h + 6));
    b.box(f, v(w, -d, 0), v(w + 6, 0, h + 6));
    b.box(f, v(0, -d, h), v(w, 0, h + 6));
    return m;
}

MeshData doorLeaf(double w, double h, bool hingeLeft)
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("BLATT"), v(0, -4, 0), v(w, 0, h));
    // The lever sits 8 cm from the edge away from the hinge, and its 14 cm arm points back toward
    // the hinge side. Hinged left, the rose is at w-8 and the arm spans w-22..w-8.
    const double hx = hingeLeft ? w - 8 : 8;
    b.box(QStringLiteral("DRUECKER"), v(hx - 1, -9, 103), v(hx + 1, -4, 106));
    b.box(QStringLiteral("DRUECKER"), v(hingeLeft ? hx - 14 : hx, -9, 103), v(hingeLeft ? hx : hx + 14, -7, 106));
    return m;
}

MeshData chair()
{
    MeshData m;
    MeshBuilder b(m);
    const QString n = QStringLiteral("STUHL");
    for (double x : {3.0, 39.0})
        for (double y : {-45.0, -9.0})
            b.box(n, v(x, y, 0), v(x + 3, y + 3, 45));
    b.box(n, v(2, -48, 45), v(43, -3, 48));
    b.box(n, v(3, -6, 48), v(42, -3, 90));
    return m;
}

MeshData table(double w, double d, double h)
{
    MeshData m;
    MeshBuilder b(m);
    const QString n = QStringLiteral("TISCH");
    b.box(n, v(0, -d, h - 4), v(w, 0, h));
    // The 6 cm legs are inset 3 cm on every side (x 3 and w-9, y -d+3 and -9) and stop under the 4
    // cm top.
    for (double x : {3.0, w - 9})
        for (double y : {-d + 3, -9.0})
            b.box(n, v(x, y, 0), v(x + 6, y + 6, h - 4));
    return m;
}

MeshData vase(double radius, double h)
{
    MeshData m;
    MeshBuilder b(m);
    // All three cylinders are centred at (radius, -radius), so the vase fills its 2r square
    // footprint.
    b.cylinder(QStringLiteral("VASE"), v(radius, -radius, 0), radius * 0.7, h * 0.2, 16);
    b.cylinder(QStringLiteral("VASE"), v(radius, -radius, h * 0.2), radius, h * 0.5, 16);
    b.cylinder(QStringLiteral("VASE"), v(radius, -radius, h * 0.7), radius * 0.5, h * 0.3, 16);
    return m;
}

MeshData bowl(double radius)
{
    MeshData m;
    MeshBuilder b(m);
    b.cylinder(QStringLiteral("SCHALE"), v(radius, -radius, 0), radius * 0.5, 2, 20);
    b.cylinder(QStringLiteral("SCHALE"), v(radius, -radius, 2), radius, 6, 20);
    for (int i = 0; i < 3; ++i)
        b.cylinder(QStringLiteral("OBST"), v(radius * (0.7 + 0.3 * i), -radius * (0.8 + 0.2 * (i % 2)), 8), 3.5, 5, 10);
    return m;
}

MeshData plant(double h)
{
    MeshData m;
    MeshBuilder b(m);
    b.cylinder(QStringLiteral("TOPF"), v(10, -10, 0), 8, h * 0.3, 14);
    for (int i = 0; i < 5; ++i) {
        // Five leaf cylinders stand on a 4 cm circle at steps of 1.25 rad, each narrower (5 down
        // to 2.6) and taller (0.45 h up to 0.65 h) than the one before.
        const double a = i * 1.25;
        b.cylinder(QStringLiteral("BLAETTER"), v(10 + 4 * std::cos(a), -10 + 4 * std::sin(a), h * 0.3), 5 - i * 0.6,
                   h * (0.45 + 0.05 * i), 8);
    }
    return m;
}

MeshData picture(double w, double h)
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("RAHMEN"), v(0, -2.5, 0), v(w, 0, h));
    // The picture quad lies 0.1 cm in front of the 2.5 cm frame, inset 4 cm on each side.
    b.frontQuad(QStringLiteral("BILD"), 4, w - 4, 4, h - 4, -2.6);
    return m;
}

MeshData clock()
{
    MeshData m;
    MeshBuilder b(m);
    b.box(QStringLiteral("UHR"), v(0, -3, 0), v(30, 0, 30));
    b.box(QStringLiteral("ZEIGER"), v(14.5, -3.6, 15), v(15.5, -3, 26));
    b.box(QStringLiteral("ZEIGER"), v(15, -3.6, 14.5), v(23, -3, 15.5));
    return m;
}

MeshData lightStrip(double w)
{
    MeshData m;
    MeshBuilder(m).box(QStringLiteral("LEUCHTE"), v(0, -3, 0), v(w, 0, 1.2));
    return m;
}

MeshData spot()
{
    MeshData m;
    MeshBuilder b(m);
    b.cylinder(QStringLiteral("SPOT"), v(3.5, -3.5, 0), 3.5, 1.2, 16);
    return m;
}

MeshData cameraReset()
{
    MeshData m;
    MeshBuilder b(m);
    // A 10 cm cube centred on the origin, unlike the other models, which start at x 0 and y 0.
    b.box(QStringLiteral("CameraReset"), v(-5, -5, -5), v(5, 5, 5));
    return m;
}

} // namespace duxo::tools::meshes
