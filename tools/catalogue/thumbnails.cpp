/*
 * Draws a small flat-shaded picture of an article from its parts. Each part's catalogue mesh is
 * looked up, stretched to the part's size by fitPartMesh, moved to the part's position, and split
 * into triangles. Each triangle is shaded against one fixed light, projected to 2D and stored with
 * its mean depth. The triangles are then painted from far to near, scaled so that the union of
 * their projected bounds fits the image with a 4 pixel margin.
 */
#include "thumbnails.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace duxo::tools {

using engine::MeshData;

namespace {

// The stretch rule family of a part, chosen from its name; None leaves the mesh as it is.
enum class Kind { None, Front, Carcase, Worktop, Plinth, Box };

// The tests run in order and the first match wins, so a name starting "K_" that also contains
// "WELEBOX" is a Carcase, not a Box.
Kind kindOf(const QString& name)
{
    if (name.startsWith(QLatin1String("F_TU")))
        return Kind::Front;
    if (name.startsWith(QLatin1String("K_")))
        return Kind::Carcase;
    if (name.startsWith(QLatin1String("A_")))
        return Kind::Worktop;
    if (name.startsWith(QLatin1String("S_")))
        return Kind::Plinth;
    if (name.contains(QLatin1String("WELEBOX")) || name.contains(QLatin1String("FLIESENBOX"))
        || name.contains(QLatin1String("NISCHENBOX")))
        return Kind::Box;
    return Kind::None;
}

// Whether a vertex of the nominal 100 cm model lies on the side that moves when the width changes.
// The comparison is strict, so a Front vertex at exactly x = 50 stays; the rounded values also
// catch single vertex rows, e.g. a Carcase vertex at x = 43.6 rounds to 44 and moves.
bool widthTest(Kind k, float x)
{
    const long r = std::lround(x);
    switch (k) {
    case Kind::Front:
    case Kind::Plinth: return x > 50;
    case Kind::Carcase: return x > 57 || r == 44;
    case Kind::Worktop: return x > 61 || r == 40 || r == 41 || r == 42;
    default: return false;
    }
}

// The same test for depth: vertices further back than the threshold (more negative y) move when
// the depth changes.
bool depthTest(Kind k, float y)
{
    const long r = std::lround(y);
    switch (k) {
    case Kind::Front: return y < -57;
    case Kind::Carcase: return y < -57 || r == -44;
    case Kind::Worktop: return y < -60;
    case Kind::Plinth: return y < -50;
    default: return false;
    }
}

// The colour comes from the first matching test on the part's library material, and the "contains"
// tests catch any material holding the substring. Anything unmatched, or a matEIGEN part whose
// texture is missing or cannot be decoded, gets grey 200.
QColor materialColour(const Catalogue& cat, const PartRecord& p)
{
    const QString& m = p.libMaterial;
    if (m.contains(QLatin1String("FRONT")))
        return QColor(238, 236, 230);
    if (m == QLatin1String("matKORPUS"))
        return QColor(225, 224, 220);
    if (m == QLatin1String("matAPL"))
        return QColor(70, 68, 66);
    if (m == QLatin1String("matSOCKEL"))
        return QColor(120, 120, 118);
    if (m == QLatin1String("matREGAL"))
        return QColor(190, 160, 120);
    if (m == QLatin1String("matLH"))
        return QColor(226, 218, 198);
    if (m == QLatin1String("matGRIFF") || m.contains(QLatin1String("EDELSTAHL")) || m.contains(QLatin1String("CHROM"))
        || m == QLatin1String("matALU"))
        return QColor(160, 164, 168);
    if (m.contains(QLatin1String("GLAS")))
        return QColor(170, 205, 215);
    if (m == QLatin1String("matSCHWARZ"))
        return QColor(40, 40, 42);
    if (m == QLatin1String("matWEISS"))
        return QColor(248, 248, 248);
    if (m == QLatin1String("matWELE"))
        return QColor(205, 200, 190);
    if (m == QLatin1String("matFLIESE"))
        return QColor(215, 222, 228);
    if (m == QLatin1String("matNISCHE"))
        return QColor(150, 150, 145);
    if (m == QLatin1String("matDEKOFARBE"))
        return QColor(170, 120, 80);
    if (m.startsWith(QLatin1String("matEIGEN"))) {
        // the mean colour of the part's own texture
        const auto it = cat.textures.find(p.eigenmat);
        if (it != cat.textures.end()) {
            // Smoothly scaling the texture to 1×1 averages its pixels into one; data that cannot
            // be decoded gives a null image.
            const QImage img = QImage::fromData(it->second).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!img.isNull())
                return img.pixelColor(0, 0);
        }
    }
    return QColor(200, 200, 200);
}

// One projected face; depth is the mean of its three vertex depths, larger meaning farther away.
struct Triangle {
    QPolygonF points;
    double depth;
    QColor colour;
};

} // namespace

// The mesh is taken by value and returned changed. Box kinds scale every vertex in proportion. The
// other kinds only move vertices past a threshold, and only in objects whose name contains "_T",
// so the rest keeps its size. For example, a Front with w = 60 moves a vertex at x = 100 to x = 60
// and leaves one at x = 0.
MeshData fitPartMesh(const QString& partName, MeshData mesh, double w, double h, double d)
{
    const Kind kind = kindOf(partName);
    if (kind == Kind::Box) {
        for (auto& o : mesh)
            for (QVector3D& v : o.vertices)
                v = QVector3D(v.x() * float(w / 100), v.y() * float(d / 100), v.z() * float(h / 100));
        return mesh;
    }
    if (kind == Kind::None)
        return mesh;
    for (auto& o : mesh) {
        if (!o.name.contains(QLatin1String("_T")))
            continue;
        for (QVector3D& v : o.vertices) {
            if (widthTest(kind, v.x()))
                v.setX(v.x() + float(w - 100));
            // The height rule is the same for every stretched kind: everything above z = 50 moves
            // by h − 100.
            if (v.z() > 50)
                v.setZ(v.z() + float(h - 100));
            if (depthTest(kind, v.y()))
                v.setY(v.y() - float(d - 100));
        }
    }
    return mesh;
}

QImage articleThumbnail(const Catalogue& cat, const ArticleRecord& article, const std::vector<const PartRecord*>& parts,
                        int width, int height)
{
    // view: turned 25 degrees about z, looking 18 degrees down; the light from the upper left front
    const double yaw = -25 * M_PI / 180, pitch = 18 * M_PI / 180;
    const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // Sinks and articles whose new number starts with "CERAN" are drawn straight from above; their
    // depth is −z, so higher points count as nearer.
    const bool topView = article.kat.contains(QLatin1String("SPUELE")) || article.artnrNeu.startsWith(QLatin1String("CERAN"));
    auto project = [&](const QVector3D& p, double* depth) {
        if (topView) {
            *depth = -p.z();
            return QPointF(p.x(), p.y());
        }
        // The point is turned by the yaw about z, then tilted by the pitch; screen y is negated
        // because it grows downward in the image.
        const double x = p.x() * cy - p.y() * sy, y = p.x() * sy + p.y() * cy;
        const double up = p.z() * cp + y * sp;
        *depth = y * cp - p.z() * sp;
        return QPointF(x, -up);
    };
    const QVector3D light = QVector3D(-0.4f, -0.8f, 0.6f).normalized();
    std::vector<Triangle> tris;
    QRectF bounds;
    for (const PartRecord* p : parts) {
        // the hinge side decides which of the paired handle slots shows, as in the 3D view
        if ((article.anschlag == 1 && (p->child.contains(QLatin1String("URECHTS")) || p->child.contains(QLatin1String("ORECHTS"))))
            || (article.anschlag == 2 && (p->child.contains(QLatin1String("ULINKS")) || p->child.contains(QLatin1String("OLINKS")))))
            continue;
        QString ident = p->child;
        // Handle idents have their first five characters replaced by "G200". A front uses its
        // "_PLAN" mesh when the catalogue has one.
        if (ident.contains(QLatin1String("GRIFF")))
            ident = QStringLiteral("G200") + ident.mid(5);
        else if (ident.startsWith(QLatin1String("F_TU")) && cat.hasMesh(ident + QStringLiteral("_PLAN")))
            ident += QStringLiteral("_PLAN");
        const auto it = cat.meshes.find(ident);
        if (it == cat.meshes.end())
            continue;
        const MeshData mesh = fitPartMesh(p->child, it->second, p->breite, p->hoehe, p->tiefe);
        // Part y becomes height (mesh z) and part z becomes negative mesh y.
        const QVector3D offset(float(p->x), float(-p->z), float(p->y));
        const QColor base = materialColour(cat, *p);
        for (const auto& o : mesh) {
            if (!o.visible)
                continue;
            for (const auto& f : o.faces) {
                // Faces that index past the vertex list are dropped rather than read out of range.
                if (f[0] >= o.vertices.size() || f[1] >= o.vertices.size() || f[2] >= o.vertices.size())
                    continue;
                const QVector3D a = o.vertices[f[0]] + offset, b = o.vertices[f[1]] + offset, c = o.vertices[f[2]] + offset;
                const QVector3D n = QVector3D::crossProduct(b - a, c - a).normalized();
                // The absolute value lights a face the same whatever its winding; the brightness
                // factor runs from 0.55 to 1.0, and the result is clamped to 1 below.
                const double lit = 0.55 + 0.45 * std::abs(QVector3D::dotProduct(n, light));
                Triangle t;
                double da = 0, db = 0, dc = 0;
                t.points << project(a, &da) << project(b, &db) << project(c, &dc);
                t.depth = (da + db + dc) / 3;
                t.colour = QColor::fromRgbF(std::min(1.0, base.redF() * lit), std::min(1.0, base.greenF() * lit),
                                            std::min(1.0, base.blueF() * lit));
                // The bounds are in unscaled projected units and set the fitting below.
                bounds = bounds.united(t.points.boundingRect());
                tris.push_back(t);
            }
        }
    }
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(246, 246, 244));
    // No triangles, or bounds with no area, give the plain ground; this also keeps the scale below
    // from dividing by zero.
    if (tris.empty() || bounds.width() <= 0 || bounds.height() <= 0)
        return img;
    // far faces first
    std::stable_sort(tris.begin(), tris.end(), [](const Triangle& l, const Triangle& r) { return l.depth > r.depth; });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One scale for both axes keeps the proportions. With a width of 200 and bounds 96 wide, the
    // factor is 192 / 96 = 2.
    const double scale = std::min((width - 8) / bounds.width(), (height - 8) / bounds.height());
    p.translate(width / 2.0, height / 2.0);
    p.scale(scale, scale);
    p.translate(-bounds.center());
    for (const Triangle& t : tris) {
        // Width 0 is a cosmetic one-pixel pen, so each edge is drawn in the face's own colour at
        // any scale.
        p.setPen(QPen(t.colour, 0));
        p.setBrush(t.colour);
        p.drawPolygon(t.points);
    }
    return img;
}

} // namespace duxo::tools
