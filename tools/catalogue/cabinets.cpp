/*
 * Turns a range code of the planning tree into a set of cabinet articles. parse splits the code at
 * its first underscore into a stem and a range, then reads the stem's kind, digits and one-letter
 * suffix into family, width and flags. RangeUnits::build dispatches on the kind to one recipe.
 * Each recipe emits one or more articles through the ArticleBuilder, each followed by its parts.
 * The base, wall and tall helpers open each article with its carcase, and the plinth and worktop
 * where they belong; the recipe then adds fronts, handles, shelves and appliances. Article numbers
 * are the range prefix, the stem and a variant.
 */
#include "articlebuilder.h"

#include "partmeshes.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace duxo::tools {

namespace {

// What a range code of the planning tree stands for (see data/README.md).
struct UnitCode {
    QString kind;   // U, UE, WU, UB, UH, SP, SPE, RT, RV, H, HE, WH, HB, S, SE, WS, SB, A, VITRINE, WV
    // Stays 0 for the kinds whose recipes use fixed widths, and for WV.
    double width = 0;
    QString family; // base "65" "55m" "35" "35F" "25m"; wall height digits; tall grid count
    bool a72 = false;      // "m": 12 cm grid / 72 cm carcase
    bool drawers = false;  // "F": drawer fronts
    bool appliance = false; // "E": tall unit for built-in appliances
    QString prefix;        // "" range with handles, "T" TRAVENO, "TV" TRAVENO vertical grip
    // Set for either prefix; only rangeTexts reads it.
    bool traveno = false;
};

UnitCode parse(const QString& code)
{
    UnitCode u;
    // A code without an underscore gives an empty range, so it gets no prefix.
    QString stem = code.section(QLatin1Char('_'), 0, 0);
    const QString range = code.section(QLatin1Char('_'), 1);
    // TRAVVE sets the appliance flag on its own, just as a stem suffix E would.
    if (range.startsWith(QLatin1String("TRAVV"))) {
        u.prefix = QStringLiteral("TV");
        u.appliance = range == QLatin1String("TRAVVE");
    } else if (range == QLatin1String("TRAV")) {
        u.prefix = QStringLiteral("T");
    }
    u.traveno = !u.prefix.isEmpty();
    // Alternatives are tried in order, and the first one that lets the whole stem match wins. So a
    // bare stem UE is kind UE, not U with suffix E. A stem that does not match leaves kind, digits
    // and suffix empty.
    static const QRegularExpression re(QStringLiteral("^(VITRINE|WV|SPE|UE|UH|UB|WU|SP|RT|RV|HE|HB|WH|SE|SB|WS|U|H|S|A)(\\d*)([mFE]?)$"));
    const auto m = re.match(stem);
    u.kind = m.captured(1);
    const QString digits = m.captured(2);
    const QString suffix = m.captured(3);
    u.a72 = suffix == QLatin1String("m");
    u.drawers = suffix == QLatin1String("F");
    u.appliance = u.appliance || suffix == QLatin1String("E");
    static const QStringList single = {QStringLiteral("UE"), QStringLiteral("UB"), QStringLiteral("WU"),
                                       QStringLiteral("SPE"), QStringLiteral("RV"), QStringLiteral("HE"),
                                       QStringLiteral("HB"), QStringLiteral("WH"), QStringLiteral("VITRINE")};
    // Only the family comes from the digits, since these recipes use fixed widths.
    if (single.contains(u.kind)) {
        u.family = digits;
    } else if (u.kind == QLatin1String("RT")) {
        u.family = digits.left(1);
        u.width = digits.mid(1).toDouble();
    } else if (u.kind == QLatin1String("H") || u.kind == QLatin1String("A")) {
        const bool tallWall = digits.endsWith(QLatin1String("103"));
        u.family = tallWall ? QStringLiteral("10") : digits.right(2).left(1);
        u.width = digits.left(digits.size() - (tallWall ? 3 : 2)).toDouble();
    } else if (u.kind == QLatin1String("SE") || u.kind == QLatin1String("WS") || u.kind == QLatin1String("SB")) {
        u.family = digits;
    } else if (u.kind != QLatin1String("WV")) {
        u.family = digits.right(2);
        u.width = digits.left(digits.size() - 2).toDouble();
    }
    return u;
}

// Base families: depth in cm is the family number; "m" gives the 72 cm carcase.
double baseDepth(const UnitCode& u)
{
    // Only the first character counts: 6 gives 65, 5 gives 55, 3 gives 35, and anything else gives
    // 25.
    const QString f = u.family.left(1);
    return f == QLatin1String("6") ? 65 : f == QLatin1String("5") ? 55 : f == QLatin1String("3") ? 35 : 25;
}

Texts rangeTexts(const UnitCode& u, const QString& de, const QString& en, const QString& de2, const QString& en2)
{
    // The TRAVENO tag goes only on the first line in each language.
    const QString tag = u.traveno ? QStringLiteral("TRAVENO ") : QString();
    return {tag + de, de2, tag + en, en2};
}

// QString::number drops a zero fraction, so 60 gives "60 cm".
QString widthText(double w) { return QString::number(w) + QStringLiteral(" cm"); }

class RangeUnits {
public:
    RangeUnits(ArticleBuilder& b, const QString& code) : m_b(b), m_code(code), m_u(parse(code)) {}

    void build()
    {
        const QString& k = m_u.kind;
        // One recipe runs per kind. A kind not listed here, including the empty one from an
        // unmatched stem, produces no articles.
        if (k == QLatin1String("U") || k == QLatin1String("UH") || k == QLatin1String("SP") || k == QLatin1String("RT"))
            baseUnits();
        else if (k == QLatin1String("UE") || k == QLatin1String("SPE"))
            baseCorner();
        else if (k == QLatin1String("WU"))
            baseEndShelf();
        else if (k == QLatin1String("UB"))
            baseFillers();
        else if (k == QLatin1String("RV"))
            backPanels();
        else if (k == QLatin1String("H") || k == QLatin1String("A"))
            wallUnits();
        else if (k == QLatin1String("HE"))
            wallCorner();
        else if (k == QLatin1String("WH") || k == QLatin1String("WV"))
            wallEndShelf();
        else if (k == QLatin1String("HB"))
            wallFillers();
        else if (k == QLatin1String("VITRINE"))
            displayUnits();
        else if (k == QLatin1String("S"))
            tallUnits();
        else if (k == QLatin1String("SE"))
            tallCorner();
        else if (k == QLatin1String("WS"))
            tallEndShelf();
        else if (k == QLatin1String("SB"))
            tallFillers();
    }

private:
    // Example: prefix T, stem U6065 and variant L give TU6065L.
    QString nr(const QString& stem, const QString& variant) const { return m_u.prefix + stem + variant; }
    QString stem() const { return m_code.section(QLatin1Char('_'), 0, 0); }
    // Adds E only when the flag came from the TRAVVE range and the stem has no trailing E of its
    // own, so E appears once.
    QString suffixE() const { return m_u.appliance && !stem().endsWith(QLatin1Char('E')) ? QStringLiteral("E") : QString(); }

    // The m suffix switches the carcase and the grid together: 72 with 12, or 78 with 13.
    double carcaseH() const { return m_u.a72 ? 72 : 78; }
    double grid() const { return m_u.a72 ? 12 : 13; }
    // Family 10 gives 102, and otherwise the height is family × 10 + 2: family 7 gives 72.
    double wallH() const { return m_u.family == QLatin1String("10") ? 102 : m_u.family.toDouble() * 10 + 2; }
    // The first two family digits count grid steps: 16 gives 208, or 192 with m.
    double tallH() const { return m_u.family.left(2).toDouble() * grid(); }

    ArticleRecord& base(const QString& artnr, const Texts& t, double w, double d)
    {
        // Plinth 10 + carcase + worktop 4, which is 92 for the 78 carcase.
        const double h = 10 + carcaseH() + 4;
        ArticleRecord& a = m_b.article(artnr, m_code, t, QStringLiteral("ARTIKEL"), w, d, h, 0, QStringLiteral("UNTER"));
        // Bases 65 deep or deeper get Ü appended to kz.
        if (d >= 65)
            a.kz += QStringLiteral("Ü");
        // The carcase is 4 shallower than the article and stands on the plinth at 10, with the
        // worktop laid on top of it.
        m_b.body(w, d - 4, 10, carcaseH());
        m_b.plinth(w, d);
        m_b.worktop(w, d, 10 + carcaseH());
        return a;
    }

    // A built-in oven 60 high at height z, its front flush with the fronts standing at `frontDepth`
    // (2 thick). A part reaches from its depth position toward the front, so the oven starts its depth
    // behind that front: 56, or as deep as a shallow unit has room for, never behind the unit's back.
    void oven(double w, double z, double frontDepth)
    {
        const double depth = std::min(56.0, frontDepth + 2), height = 60;
        // Example: a 65 base has fd 61, so the oven is 56 deep and placed at 7. A 35 base has fd
        // 31, so it is 33 deep at 0. The ident carries width and depth, so each size gets its own
        // mesh.
        m_b.fixedPart(QStringLiteral("BACKOFEN%1x%2").arg(w).arg(depth), 0, z, frontDepth + 2 - depth, w, depth, height,
                      QStringLiteral("matEDELSTAHL"), [w, height, depth] { return meshes::oven(w, height, depth); });
    }

    void baseUnits()
    {
        // fd, the front depth, is 4 short of the nominal depth, like the carcase.
        const double w = m_u.width, d = baseDepth(m_u), fd = d - 4, ch = carcaseH();
        const bool sink = m_u.kind == QLatin1String("SP"), appl = m_u.kind == QLatin1String("UH");
        const bool divider = m_u.kind == QLatin1String("RT");
        QString de = sink ? QStringLiteral("Spülen-Unterschrank") : appl ? QStringLiteral("Geräte-Unterschrank")
                   : divider ? QStringLiteral("Raumteiler-Unterschrank") : QStringLiteral("Unterschrank");
        QString en = sink ? QStringLiteral("Sink base unit") : appl ? QStringLiteral("Appliance base unit")
                   : divider ? QStringLiteral("Room divider base unit") : QStringLiteral("Base unit");
        const QString size = widthText(w) + QStringLiteral(", T ") + QString::number(d);
        const QString sizeE = widthText(w) + QStringLiteral(", D ") + QString::number(d);
        auto finish = [&](ArticleRecord& a) {
            // The divider's back panel stands at depth −2, on the side away from the fronts at fd.
            if (divider)
                m_b.panel(QStringLiteral("F_TURUECKEN"), 0, 10, w, ch, -2);
            if (sink) {
                a.phinweis = QStringLiteral("Spüle separat bestellen");
                a.phinweisE = QStringLiteral("order sink separately");
            }
        };
        // Appliance units up to 60 wide make an oven unit B and a dishwasher unit G. Wider ones
        // make a hob unit K.
        if (appl) {
            if (w <= 60) {
                ArticleRecord& a = base(nr(stem(), QStringLiteral("B")), rangeTexts(m_u, de, en,
                    QStringLiteral("für Backofen, ") + size, QStringLiteral("for oven, ") + sizeE), w, d);
                // The oven fills the top of the carcase at 10 + 78 − 60 = 28, with one drawer of
                // 18 below it.
                oven(w, 10 + ch - 60, fd);
                m_b.drawers(0, 10, w, ch - 60, fd, 1);
                a.phinweis = QStringLiteral("Einbaubackofen nach Wahl");
                a.phinweisE = QStringLiteral("built-in oven of choice");
                ArticleRecord& g = base(nr(stem(), QStringLiteral("G")), rangeTexts(m_u, de, en,
                    QStringLiteral("für Geschirrspüler, ") + size, QStringLiteral("for dishwasher, ") + sizeE), w, d);
                // A plain panel carries no handle slot, so the dishwasher front shows no handle.
                m_b.panel(QStringLiteral("F_TUTUER"), 0.15, 10, w - 0.3, ch, fd);
                g.phinweis = QStringLiteral("vollintegriert");
                g.phinweisE = QStringLiteral("fully integrated");
            } else {
                base(nr(stem(), QStringLiteral("K")), rangeTexts(m_u, de, en,
                    QStringLiteral("mit Kochfeld, ") + size, QStringLiteral("with hob, ") + sizeE), w, d);
                m_b.drawers(0, 10, w, ch, fd, 3);
                // Set into the worktop 10 cm in from the sides and 6 cm from the wall; a shallow unit
                // takes a shallower hob, so that none stands out over the front.
                const double hobW = w - 20, hobD = std::min(50.0, d - 12);
                // Example: w 90 and d 65 give a 70 × 50 hob at 92, and d 55 gives 70 × 43.
                m_b.fixedPart(QStringLiteral("KOCHFELD%1x%2").arg(hobW).arg(hobD), 10, 10 + ch + 4, 6, hobW, hobD, 0.6,
                              QStringLiteral("matSCHWARZ"), [hobW, hobD] { return meshes::hob(hobW, hobD); });
            }
            return;
        }
        if (m_u.drawers) {
            finish(base(nr(stem(), QString()), rangeTexts(m_u, de, en, QStringLiteral("mit Schubkästen, ") + size,
                                                         QStringLiteral("with drawers, ") + sizeE), w, d));
            // Up to 20 wide gets one drawer, and wider units get three.
            m_b.drawers(0, 10, w, ch, fd, w <= 20 ? 1 : 3);
            return;
        }
        const int doorCount = w > 60 ? 2 : 1;
        // Units 20 or narrower are only a pull-out; no door or drawer variants follow.
        if (w <= 20) {
            finish(base(nr(stem(), QStringLiteral("A")), rangeTexts(m_u, de, en, QStringLiteral("Auszug, ") + size,
                                                                    QStringLiteral("pull-out, ") + sizeE), w, d));
            m_b.drawers(0, 10, w, ch, fd, 1);
            return;
        }
        // Sink units keep a 15-high blind panel above their doors, while others give the doors the
        // full carcase height.
        const double top = sink ? 15 : 0;
        // One door comes in two variants: L with anschlag 2 and R with 1.
        if (doorCount == 1) {
            for (const auto& [v, hinge, hingeE, tag] : {std::tuple{QStringLiteral("L"), QStringLiteral("Anschlag links"),
                                                                   QStringLiteral("hinged left"), 2},
                                                        std::tuple{QStringLiteral("R"), QStringLiteral("Anschlag rechts"),
                                                                   QStringLiteral("hinged right"), 1}}) {
                ArticleRecord& a = base(nr(stem(), v), rangeTexts(m_u, de, en, hinge + QStringLiteral(", ") + size,
                                                                   hingeE + QStringLiteral(", ") + sizeE), w, d);
                a.anschlag = tag;
                if (sink)
                    m_b.panel(QStringLiteral("F_TUBLENDE"), 0.15, 10 + ch - top, w - 0.3, top - 0.3, fd);
                m_b.doors(0, 10, w, ch - top, fd, 1, true);
                // Sink units get no shelf.
                if (!sink)
                    m_b.shelf(1.6, 10 + ch / 2, w - 3.2, fd - 3);
                finish(a);
            }
        } else {
            ArticleRecord& a = base(nr(stem(), QStringLiteral("T")), rangeTexts(m_u, de, en,
                QStringLiteral("2 Türen, ") + size, QStringLiteral("2 doors, ") + sizeE), w, d);
            if (sink)
                m_b.panel(QStringLiteral("F_TUBLENDE"), 0.15, 10 + ch - top, w - 0.3, top - 0.3, fd);
            m_b.doors(0, 10, w, ch - top, fd, 2, true);
            finish(a);
        }
        // Non-sink units also get variant S, a 16-high top drawer over doors. From 40 wide they
        // also get variant M with three drawers. U6065 therefore yields L, R, S and M.
        if (!sink) {
            ArticleRecord& a = base(nr(stem(), QStringLiteral("S")), rangeTexts(m_u, de, en,
                QStringLiteral("Schubkasten und Tür, ") + size, QStringLiteral("drawer and door, ") + sizeE), w, d);
            m_b.drawers(0, 10 + ch - 16, w, 16, fd, 1);
            m_b.doors(0, 10, w, ch - 16, fd, doorCount, true);
            // anschlag is 1 for a single door and 0 for a pair.
            a.anschlag = doorCount == 1 ? 1 : 0;
            finish(a);
            if (w >= 40) {
                finish(base(nr(stem(), QStringLiteral("M")), rangeTexts(m_u, de, en,
                    QStringLiteral("3 Schubkästen, ") + size, QStringLiteral("3 drawers, ") + sizeE), w, d));
                m_b.drawers(0, 10, w, ch, fd, 3);
            }
        }
    }

    void baseCorner()
    {
        const double d = baseDepth(m_u), fd = d - 4, ch = carcaseH();
        const bool sink = m_u.kind == QLatin1String("SPE");
        // Each width puts a 55 door at the right end, and the remainder is blind panel: 120 leaves
        // 65.
        for (const double w : {110.0, 120.0}) {
            ArticleRecord& a = base(nr(stem(), QString::number(w)), rangeTexts(m_u,
                sink ? QStringLiteral("Spülen-Eckschrank") : QStringLiteral("Eck-Unterschrank"),
                sink ? QStringLiteral("Corner sink base unit") : QStringLiteral("Corner base unit"),
                widthText(w) + QStringLiteral(", Tür rechts"), widthText(w) + QStringLiteral(", door right")), w, d);
            a.anschlag = 0;
            // Example: 120 wide gives "650;0".
            a.uhm = QStringLiteral("%1;0").arg(std::lround((w - 55) * 10));
            m_b.panel(QStringLiteral("F_TUBLENDE"), 0.15, 10, w - 55.3, ch, fd);
            // Hung on its outer edge, so that it opens away from the corner: its one handle is on the side
            // of the blind panel, inside the door.
            m_b.doors(w - 55, 10, 55, ch, fd, 1, true, false, ArticleBuilder::HandleSide::Left);
            a.phinweis = QStringLiteral("Blende %1 cm").arg(w - 55);
            a.phinweisE = QStringLiteral("blind panel %1 cm").arg(w - 55);
        }
    }

    void baseEndShelf()
    {
        const double d = baseDepth(m_u), ch = carcaseH();
        // Two shelves at a third and two thirds of the carcase, which is 36 and 62 for the 78
        // carcase.
        for (const double w : {30.0, 20.0}) {
            base(nr(stem(), QString::number(w)), rangeTexts(m_u, QStringLiteral("Abschlussregal"),
                QStringLiteral("End shelf unit"), widthText(w), widthText(w)), w, d);
            for (int i = 1; i < 3; ++i)
                m_b.shelf(1.6, 10 + i * ch / 3, w - 3.2, d - 6);
        }
    }

    void baseFillers()
    {
        const double d = baseDepth(m_u), ch = carcaseH();
        for (const double w : {5.0, 10.0, 15.0}) {
            const Texts t = rangeTexts(m_u, QStringLiteral("Passblende"), QStringLiteral("Filler panel"), widthText(w),
                                       widthText(w));
            // A filler has no carcase, only a panel, a plinth and a worktop, but it keeps the full
            // base height.
            m_b.article(nr(stem(), QStringLiteral("P") + QString::number(w)), m_code, t, QStringLiteral("ARTIKEL"), w,
                        d, 10 + ch + 4, 0, QStringLiteral("UNTER"));
            m_b.panel(QStringLiteral("F_TUBLENDE"), 0, 10, w, ch, d - 6);
            m_b.plinth(w, d);
            m_b.worktop(w, d, 10 + ch);
        }
    }

    void backPanels()
    {
        const double ch = carcaseH();
        for (const double w : {60.0, 90.0, 120.0}) {
            const Texts t = rangeTexts(m_u, QStringLiteral("Raumteiler-Rückwand"), QStringLiteral("Room divider back panel"),
                                       widthText(w), widthText(w));
            // Only 2 deep and placed as RAUM. One panel covers both the plinth and the carcase
            // height.
            m_b.article(nr(stem(), QStringLiteral("P") + QString::number(w)), m_code, t, QStringLiteral("ARTIKEL"), w, 2,
                        10 + ch, 0, QStringLiteral("RAUM"));
            m_b.panel(QStringLiteral("F_TURUECKEN"), 0, 0, w, 10 + ch, 0);
        }
    }

    // Dressers (A) hang at 92 and other wall units at 147. The carcase is 2 shallower than the
    // depth, which defaults to 35.
    ArticleRecord& wall(const QString& artnr, const Texts& t, double w, double h, double d = 35)
    {
        const bool dresser = m_u.kind == QLatin1String("A");
        ArticleRecord& a = m_b.article(artnr, m_code, t, QStringLiteral("ARTIKEL"), w, d, h, dresser ? 92 : 147,
                                       QStringLiteral("OBER"));
        m_b.body(w, d - 2, 0, h);
        return a;
    }

    void wallUnits()
    {
        const double w = m_u.width, h = wallH(), fd = 33;
        const bool dresser = m_u.kind == QLatin1String("A");
        const QString de = dresser ? QStringLiteral("Aufsatzschrank") : QStringLiteral("Oberschrank");
        const QString en = dresser ? QStringLiteral("Dresser unit") : QStringLiteral("Wall unit");
        const QString size = widthText(w) + QStringLiteral(", H ") + QString::number(h);
        // Units 42 or lower are only a flap: family 3 gives 32, family 4 gives 42.
        if (h <= 42) {
            wall(nr(stem(), QStringLiteral("K")), rangeTexts(m_u, de, en, QStringLiteral("Klappe, ") + size,
                                                             QStringLiteral("flap, ") + size), w, h);
            m_b.flap(0, 0, w, h, fd);
            return;
        }
        const int count = w > 60 ? 2 : 1;
        if (count == 1) {
            for (const auto& [v, hinge, hingeE, tag] : {std::tuple{QStringLiteral("L"), QStringLiteral("Anschlag links"),
                                                                   QStringLiteral("hinged left"), 2},
                                                        std::tuple{QStringLiteral("R"), QStringLiteral("Anschlag rechts"),
                                                                   QStringLiteral("hinged right"), 1}}) {
                ArticleRecord& a = wall(nr(stem(), v), rangeTexts(m_u, de, en, hinge + QStringLiteral(", ") + size,
                                                                   hingeE + QStringLiteral(", ") + size), w, h);
                a.anschlag = tag;
                // lowerUnit is passed as dresser, so A units get their handles near the door top
                // and H units near its bottom.
                m_b.doors(0, 0, w, h, fd, 1, dresser);
                m_b.shelf(1.6, h / 2, w - 3.2, fd - 3);
            }
        } else {
            wall(nr(stem(), QStringLiteral("T")), rangeTexts(m_u, de, en, QStringLiteral("2 Türen, ") + size,
                                                             QStringLiteral("2 doors, ") + size), w, h);
            m_b.doors(0, 0, w, h, fd, 2, dresser);
            m_b.shelf(1.6, h / 2, w - 3.2, fd - 3);
        }
        // Glass-door variant from 50 wide, with one or two doors as above.
        if (w >= 50) {
            ArticleRecord& a = wall(nr(stem(), QStringLiteral("G")), rangeTexts(m_u, de, en,
                QStringLiteral("Glastüren, ") + size, QStringLiteral("glass doors, ") + size), w, h);
            // A single door is hung on one side, which the user may change: one handle shows.
            a.anschlag = count == 1 ? 1 : 0;
            m_b.doors(0, 0, w, h, fd, count, dresser, true);
            m_b.shelf(1.6, h / 2, w - 3.2, fd - 3);
        }
        // Wall units at least 60 wide and at most 72 high also get a flap variant K. It has the
        // same suffix as the low flap units, which returned earlier.
        if (w >= 60 && h <= 72 && !dresser) {
            wall(nr(stem(), QStringLiteral("K")), rangeTexts(m_u, de, en, QStringLiteral("Klappe, ") + size,
                                                             QStringLiteral("flap, ") + size), w, h);
            m_b.flap(0, 0, w, h, fd);
        }
    }

    void wallCorner()
    {
        const double h = wallH();
        // Fixed at 65 wide: a 34.7 blind panel on the left and a 30 door from 35.
        ArticleRecord& a = wall(nr(stem(), QStringLiteral("65")), rangeTexts(m_u, QStringLiteral("Eck-Oberschrank"),
            QStringLiteral("Corner wall unit"), QStringLiteral("65 cm, H ") + QString::number(h),
            QStringLiteral("65 cm, H ") + QString::number(h)), 65, h);
        a.anschlag = 1;
        m_b.panel(QStringLiteral("F_TUBLENDE"), 0.15, 0, 34.7, h, 33);
        m_b.doors(35, 0, 30, h, 33, 1, false);
    }

    void wallEndShelf()
    {
        // WV has no family digits, so its height is fixed at 72.
        const double h = m_u.kind == QLatin1String("WV") ? 72 : wallH();
        for (const double w : {30.0, 20.0}) {
            wall(nr(stem(), QString::number(w)), rangeTexts(m_u, QStringLiteral("Abschlussregal oben"),
                QStringLiteral("Wall end shelf"), widthText(w) + QStringLiteral(", H ") + QString::number(h),
                widthText(w) + QStringLiteral(", H ") + QString::number(h)), w, h);
            // Two 30-deep shelves at a third and two thirds of the height.
            for (int i = 1; i < 3; ++i)
                m_b.shelf(1.6, i * h / 3, w - 3.2, 30);
        }
    }

    void wallFillers()
    {
        const double h = wallH();
        for (const double w : {5.0, 10.0}) {
            const Texts t = rangeTexts(m_u, QStringLiteral("Passblende oben"), QStringLiteral("Wall filler panel"),
                                       widthText(w), widthText(w));
            // Wall fillers hang at 147 like the wall units but have no carcase.
            m_b.article(nr(stem(), QStringLiteral("P") + QString::number(w)), m_code, t, QStringLiteral("ARTIKEL"), w,
                        35, h, 147, QStringLiteral("OBER"));
            m_b.panel(QStringLiteral("F_TUBLENDE"), 0, 0, w, h, 33);
        }
    }

    void displayUnits()
    {
        // Family 7 gives 72, family 6 gives 62, and anything else gives 52.
        const double h = m_u.family == QLatin1String("7") ? 72 : m_u.family == QLatin1String("6") ? 62 : 52;
        for (const double w : {40.0, 50.0, 60.0}) {
            ArticleRecord& a = wall(nr(stem(), QString::number(w)), rangeTexts(m_u, QStringLiteral("Vitrine"),
                QStringLiteral("Display unit"), widthText(w) + QStringLiteral(", H ") + QString::number(h),
                widthText(w) + QStringLiteral(", H ") + QString::number(h)), w, h);
            a.anschlag = 1;
            m_b.doors(0, 0, w, h, 33, 1, false, true);
            m_b.shelf(1.6, h / 2, w - 3.2, 30);
            // Only the 60-wide display unit gets F appended to kz.
            if (w == 60)
                a.kz += QLatin1Char('F');
        }
    }

    // Tall units are 60 deep on a plinth, with a 56-deep carcase from 10 up to the full height.
    ArticleRecord& tall(const QString& artnr, const Texts& t, double w, double h)
    {
        ArticleRecord& a = m_b.article(artnr, m_code, t, QStringLiteral("ARTIKEL"), w, 60, h, 0, QStringLiteral("HOCH"));
        m_b.body(w, 56, 10, h - 10);
        m_b.plinth(w, 60);
        return a;
    }

    void tallUnits()
    {
        // lower is six grid steps (78, or 72 with m), the height of the lower door.
        const double w = m_u.width, h = tallH(), lower = 6 * grid();
        const QString size = widthText(w) + QStringLiteral(", H ") + QString::number(h);
        if (m_u.appliance) {
            ArticleRecord& a = tall(nr(stem(), suffixE() + QStringLiteral("B")), rangeTexts(m_u,
                QStringLiteral("Geräte-Hochschrank"), QStringLiteral("Tall appliance housing"),
                QStringLiteral("Backofen, ") + size, QStringLiteral("oven, ") + size), w, h);
            // Example with the 13 grid: 10 + 78 − 26 gives ovenZ 62, and two drawers fill the 52
            // below it.
            const double ovenZ = 10 + lower - 2 * grid();
            m_b.drawers(0, 10, w, ovenZ - 10, 56, 2);
            oven(w, ovenZ, 56);
            // An upper door is added only when more than 10 remains above the oven. For h 208 that
            // is 198 − 112 = 86.
            if (h - 10 - (ovenZ + 60 - 10) > 10)
                m_b.doors(0, ovenZ + 60, w, h - ovenZ - 60, 56, 1, false);
            a.anschlag = 1;
            ArticleRecord& k = tall(nr(stem(), suffixE() + QStringLiteral("K")), rangeTexts(m_u,
                QStringLiteral("Geräte-Hochschrank"), QStringLiteral("Tall appliance housing"),
                QStringLiteral("Kühlschrank, ") + size, QStringLiteral("refrigerator, ") + size), w, h);
            // The fridge door spans 12 grid steps (156), or the whole carcase if that is lower. An
            // upper door follows only when more than 5 remains.
            m_b.doors(0, 10, w, std::min(h - 10, 12 * grid()), 56, 1, true);
            if (h - 10 > 12 * grid() + 5)
                m_b.doors(0, 10 + 12 * grid(), w, h - 10 - 12 * grid(), 56, 1, false);
            k.anschlag = 1;
            k.phinweis = QStringLiteral("Einbau-Kühlschrank nach Wahl");
            k.phinweisE = QStringLiteral("built-in refrigerator of choice");
            return;
        }
        // Ordinary tall units make variants L and R. Each has a lower door of six grid steps and,
        // when more than 5 remains, an upper door.
        for (const auto& [v, hinge, hingeE, tag] : {std::tuple{QStringLiteral("L"), QStringLiteral("Anschlag links"),
                                                               QStringLiteral("hinged left"), 2},
                                                    std::tuple{QStringLiteral("R"), QStringLiteral("Anschlag rechts"),
                                                               QStringLiteral("hinged right"), 1}}) {
            ArticleRecord& a = tall(nr(stem(), v), rangeTexts(m_u, QStringLiteral("Hochschrank"),
                QStringLiteral("Tall unit"), hinge + QStringLiteral(", ") + size, hingeE + QStringLiteral(", ") + size), w, h);
            a.anschlag = tag;
            m_b.doors(0, 10, w, std::min(lower, h - 10), 56, 1, true);
            if (h - 10 > lower + 5)
                m_b.doors(0, 10 + lower, w, h - 10 - lower, 56, 1, false);
            // Three shelves at quarters of the carcase height.
            for (int i = 1; i < 4; ++i)
                m_b.shelf(1.6, 10 + i * (h - 10) / 4, w - 3.2, 53);
        }
        // From 45 wide there is also a larder unit A, whose single drawer front covers the whole
        // carcase.
        if (w >= 45) {
            tall(nr(stem(), QStringLiteral("A")), rangeTexts(m_u, QStringLiteral("Hochschrank"),
                QStringLiteral("Tall unit"), QStringLiteral("Apothekerauszug, ") + size,
                QStringLiteral("larder pull-out, ") + size), w, h);
            m_b.drawers(0, 10, w, h - 10, 56, 1);
        }
    }

    void tallCorner()
    {
        const double h = tallH(), lower = 6 * grid();
        // Fixed at 95 wide: a 39.7 blind panel, then 55-wide doors from 40, split like the
        // ordinary tall units.
        ArticleRecord& a = tall(nr(stem(), QStringLiteral("95")), rangeTexts(m_u, QStringLiteral("Eck-Hochschrank"),
            QStringLiteral("Corner tall unit"), QStringLiteral("95 cm, H ") + QString::number(h),
            QStringLiteral("95 cm, H ") + QString::number(h)), 95, h);
        a.anschlag = 1;
        m_b.panel(QStringLiteral("F_TUBLENDE"), 0.15, 10, 39.7, h - 10, 56);
        m_b.doors(40, 10, 55, std::min(lower, h - 10), 56, 1, true);
        if (h - 10 > lower + 5)
            m_b.doors(40, 10 + lower, 55, h - 10 - lower, 56, 1, false);
    }

    void tallEndShelf()
    {
        const double h = tallH();
        tall(nr(stem(), QStringLiteral("30")), rangeTexts(m_u, QStringLiteral("Abschlussregal hoch"),
            QStringLiteral("Tall end shelf"), QStringLiteral("30 cm, H ") + QString::number(h),
            QStringLiteral("30 cm, H ") + QString::number(h)), 30, h);
        // Four shelves at fifths of the carcase height, each 26.8 wide.
        for (int i = 1; i < 5; ++i)
            m_b.shelf(1.6, 10 + i * (h - 10) / 5, 26.8, 53);
    }

    void tallFillers()
    {
        const double h = tallH();
        for (const double w : {5.0, 10.0}) {
            const Texts t = rangeTexts(m_u, QStringLiteral("Passblende hoch"), QStringLiteral("Tall filler panel"),
                                       widthText(w) + QStringLiteral(", H ") + QString::number(h),
                                       widthText(w) + QStringLiteral(", H ") + QString::number(h));
            m_b.article(nr(stem(), QStringLiteral("P") + QString::number(w)), m_code, t, QStringLiteral("ARTIKEL"), w,
                        60, h, 0, QStringLiteral("HOCH"));
            m_b.panel(QStringLiteral("F_TUBLENDE"), 0, 10, w, h - 10, 56);
            m_b.plinth(w, 60);
        }
    }

    ArticleBuilder& m_b;
    QString m_code;
    UnitCode m_u;
};

} // namespace

bool isRangeCode(const QString& code)
{
    // Matches a code that starts with a kind followed directly by a digit, or that is exactly WV.
    // Whatever follows the digit is not checked.
    static const QRegularExpression re(
        QStringLiteral("^(VITRINE\\d|WV$|SPE\\d|UE\\d|UH\\d|UB\\d|WU\\d|SP\\d|RT\\d|RV\\d|HE\\d|HB\\d|WH\\d|SE\\d|SB\\d|WS\\d|U\\d|H\\d|S\\d|A\\d)"));
    // Codes ending in CAS are refused even when the pattern matches.
    return !code.endsWith(QLatin1String("CAS")) && re.match(code).hasMatch();
}

void addRangeUnits(ArticleBuilder& b, const QString& code)
{
    // The temporary parses the code on construction and builds at once; nothing is kept
    // afterwards.
    RangeUnits(b, code).build();
}

} // namespace duxo::tools
