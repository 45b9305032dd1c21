/*
 * Fills the catalogue's article, part and mesh tables. article opens an article record and resets
 * the part counter. Every later part, fixed part, cabinet piece and handle slot is tagged with
 * that article number and the next position, so these calls must follow their article. A mesh is
 * added only when its ident is not in the catalogue yet, so repeated sizes or children share one
 * mesh. Handle slots also collect their size codes in a set.
 */
#include "articlebuilder.h"

#include "partmeshes.h"

#include <algorithm>
#include <cmath>

namespace duxo::tools {

namespace {
// Formats with one decimal, drops a trailing ".0" and turns the point into "p". Example: 60 gives
// "60" and 45.5 gives "45p5".
QString number(double v)
{
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s.replace(QLatin1Char('.'), QLatin1Char('p'));
}
} // namespace

QString ArticleBuilder::sizeCode(double width)
{
    // Rounds to whole centimetres and clamps to 10..99, so the code always has two digits.
    // Examples: 7.5 gives 10, 44.6 gives 45 and 120 gives 99.
    return QString::number(std::clamp(int(std::lround(width)), 10, 99));
}

ArticleRecord& ArticleBuilder::article(const QString& artnr, const QString& kat, const Texts& texts, const QString& typ,
                                       double w, double d, double h, double aboveFloor, const QString& planKind)
{
    ArticleRecord a;
    a.artnr = a.artnrNeu = artnr;
    a.kat = kat;
    // A running count padded to five digits (00001, 00002, …), in build order across all articles.
    a.sortfeld = QStringLiteral("%1").arg(++m_sort, 5, 10, QLatin1Char('0'));
    a.t1 = texts.t1;
    a.t2 = texts.t2;
    a.t1e = texts.t1e;
    a.t2e = texts.t2e;
    a.typ = typ;
    a.thumbIdent = QStringLiteral("TH") + artnr;
    a.map = QStringLiteral("PLAN") + planKind;
    // Example: 60 × 65 × 92 gives SHAPE60x65x92, and articles of equal size share that plan-symbol
    // mesh.
    a.shape = QStringLiteral("SHAPE%1x%2x%3").arg(number(w), number(d), number(h));
    if (!m_cat.hasMesh(a.shape))
        m_cat.meshes[a.shape] = meshes::planSymbol(w, d, h);
    a.breite = w;
    a.tiefe = d;
    a.hoehe = h;
    a.abstandBoden = aboveFloor;
    a.uhl = QStringLiteral("0;0");
    // The x of uhr is the width times ten, rounded: 60 gives "600;0".
    a.uhr = QStringLiteral("%1;0").arg(std::lround(w * 10));
    m_cat.articles.push_back(a);
    m_artnr = artnr;
    m_pos = 0;
    // The reference points into the articles vector, so it must not be kept past the next article
    // call, whose push_back may reallocate.
    return m_cat.articles.back();
}

void ArticleBuilder::part(const QString& child, double x, double y, double z, double w, double d, double h,
                          const QString& material, const QString& eigenmat)
{
    PartRecord p;
    p.artnr = m_artnr;
    // Positions count from 1 within each article, because article resets m_pos.
    p.pos = ++m_pos;
    p.child = child;
    p.x = x;
    p.y = y;
    p.z = z;
    p.breite = w;
    p.tiefe = d;
    p.hoehe = h;
    p.libMaterial = material;
    p.eigenmat = eigenmat;
    m_cat.parts.push_back(p);
}

void ArticleBuilder::fixedPart(const QString& child, double x, double y, double z, double w, double d, double h,
                               const QString& material, const std::function<engine::MeshData()>& make,
                               const QString& eigenmat)
{
    // make runs only for the first part with this child name, and later calls reuse that mesh. The
    // child name therefore has to carry the size.
    if (!m_cat.hasMesh(child))
        m_cat.meshes[child] = make();
    part(child, x, y, z, w, d, h, material, eigenmat);
}

void ArticleBuilder::body(double w, double depth, double z, double carcaseH)
{
    part(QStringLiteral("K_KORPUS"), 0, z, 0, w, depth, carcaseH, QStringLiteral("matKORPUS"));
}

// The plinth is 11 cm shallower than the article so that the overhang rules of the planner fit it.
void ArticleBuilder::plinth(double w, double articleDepth)
{
    // The plinth height is fixed at 10, the z the cabinet recipes stand their carcases on.
    part(QStringLiteral("S_SOCKEL"), 0, 0, 0, w, articleDepth - 11, 10, QStringLiteral("matSOCKEL"));
}

void ArticleBuilder::worktop(double w, double d, double z)
{
    // The worktop thickness is fixed at 4.
    part(QStringLiteral("A_APL"), 0, z, 0, w, d, 4, QStringLiteral("matAPL"));
}

QString ArticleBuilder::handleSlot(const QString& slot, double x, double z, double depth, const QString& size, bool drawer)
{
    PartRecord p;
    p.artnr = m_artnr;
    p.pos = ++m_pos;
    p.child = slot;
    (drawer ? p.sh : p.sv) = size;
    p.x = x;
    // Handle height goes into y, and z is depth + 2, the face of a 2-thick front standing at
    // depth.
    p.y = z;
    p.z = depth + 2;
    p.libMaterial = QStringLiteral("matGRIFF");
    m_cat.parts.push_back(p);
    m_sizeCodes.insert(size);
    return slot;
}

void ArticleBuilder::doors(double x, double z, double w, double h, double depth, int count, bool lowerUnit, bool glazed,
                           HandleSide handleSide)
{
    // Example: w 80 with count 2 gives dw 40.
    const double dw = w / count;
    const QString up = lowerUnit ? QStringLiteral("U") : QStringLiteral("O");
    // Lower-unit handles sit 7 below the door top; upper-unit handles sit 7 above its bottom.
    const double hz = lowerUnit ? z + h - 7 : z + 7;
    for (int i = 0; i < count; ++i) {
        const double dx = x + i * dw;
        // Each front starts 0.15 in and is 0.3 narrower, which leaves a 0.15 gap at both edges.
        part(glazed ? QStringLiteral("F_TUGLAS") : QStringLiteral("F_TUTUER"), dx + 0.15, z, depth, dw - 0.3, 2, h,
             QStringLiteral("matFRONT1"));
        if (glazed)
            part(QStringLiteral("K_GLASFUELLUNG"), dx + 7, z + 7, depth + 1, dw - 14, 0.4, h - 14, QStringLiteral("matGLAS"));
        const QString size = sizeCode(dw);
        // A handle runs from its mount into the door: 4 cm in from the edge, nearer on a door too narrow
        // for the longest handle (22 cm) to fit beside that.
        const double inset = std::clamp((dw - 22) / 2, 1.0, 4.0);
        // Example insets: dw 40 gives 9, clamped to 4; dw 25 gives 1.5. With one door, ByHinge
        // writes both slots, while Left or Right writes only that one.
        if (count == 1) {
            if (handleSide != HandleSide::Right)
                handleSlot(QStringLiteral("GRIFF") + up + QStringLiteral("LINKS"), dx + inset, hz, depth, size, false);
            if (handleSide != HandleSide::Left)
                handleSlot(QStringLiteral("GRIFF") + up + QStringLiteral("RECHTS"), dx + dw - inset, hz, depth, size, false);
        } else {
            // inner edges of a pair: both handles show whatever the hinge side
            handleSlot(QStringLiteral("GRIFF") + up + (i == 0 ? QStringLiteral("RECHTS") : QStringLiteral("LINKS")),
                       i == 0 ? dx + dw - inset : dx + inset, hz, depth, size, false);
        }
    }
}

void ArticleBuilder::drawers(double x, double z, double w, double h, double depth, int count)
{
    // a low top drawer and taller ones below, as kitchens are built
    std::vector<double> heights;
    if (count == 1)
        heights = {h};
    else {
        // Example: h 78 with count 3 gives top = min(19.5, 16) = 16 and two lower drawers of 31.
        // The heights run bottom up, since cz starts at z.
        const double top = std::min(h * 0.25, 16.0);
        for (int i = 0; i < count - 1; ++i)
            heights.push_back((h - top) / (count - 1));
        heights.push_back(top);
    }
    double cz = z;
    for (double dh : heights) {
        part(QStringLiteral("F_TULADE"), x + 0.15, cz + 0.15, depth, w - 0.3, 2, dh - 0.3, QStringLiteral("matFRONT1"));
        // The handle sits 6 below the drawer top, or halfway down on a drawer lower than 12.
        handleSlot(QStringLiteral("GRIFFLADE"), x + w / 2, cz + dh - std::min(6.0, dh / 2), depth, sizeCode(w), true);
        cz += dh;
    }
}

void ArticleBuilder::flap(double x, double z, double w, double h, double depth)
{
    part(QStringLiteral("F_TUKLAPPE"), x + 0.15, z, depth, w - 0.3, 2, h, QStringLiteral("matFRONT1"));
    // Centred, 6 above the flap's lower edge.
    handleSlot(QStringLiteral("GRIFFLADE"), x + w / 2, z + 6, depth, sizeCode(w), true);
}

void ArticleBuilder::panel(const QString& child, double x, double z, double w, double h, double depth)
{
    part(child, x, z, depth, w, 2, h, QStringLiteral("matFRONT1"));
}

void ArticleBuilder::shelf(double x, double z, double w, double d)
{
    // The shelf thickness is fixed at 1.9.
    part(QStringLiteral("K_BODEN"), x, z, 0, w, d, 1.9, QStringLiteral("matREGAL"));
}

} // namespace duxo::tools
