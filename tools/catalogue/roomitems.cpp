/*
 * Adds the room items and free articles of one category code to the catalogue through an
 * ArticleBuilder. addRoomItems picks one handler from the code's pattern or exact value. Each
 * handler derives widths and article numbers from the code or from fixed lists, and for each
 * article calls article and then the part calls that make it up. fixedPart gets a lambda that
 * builds the mesh with the meshes functions, and several part calls take a trailing texture name.
 * A code that matches no branch adds nothing.
 */
#include "articlebuilder.h"

#include "meshbuilder.h"
#include "partmeshes.h"

#include <QRegularExpression>

#include <functional>

namespace duxo::tools {

namespace {

// QString::number drops trailing zeros by default, so 60 gives "60 cm" and 1.2 gives "1.2 cm".
// arg() formats the widths in article numbers the same way.
QString cm(double v) { return QString::number(v) + QStringLiteral(" cm"); }
// The English second line falls back to the German one when en2 is empty, so a size such as "60
// cm" is given only once.
Texts texts(const QString& de, const QString& en, const QString& de2 = {}, const QString& en2 = {})
{
    return {de, de2, en, en2.isEmpty() ? de2 : en2};
}

void windows(ArticleBuilder& b, const QString& code)
{
    // A code such as F120LB gives width 120 from its three digits, and a fanlight from the LB
    // suffix; the height of 120 and the depth of 10 are fixed.
    const bool fanlight = code.endsWith(QLatin1String("LB"));
    const double w = code.mid(1, 3).toDouble(), h = 120, d = 10;
    // Cycles the outside view over three pictures by width: 120 / 15 = 8 and 8 % 3 = 2, so width
    // 120 gets AUSSICHT3.
    const int view = int(w / 15) % 3 + 1;
    // The xx prefix gives numbers starting with xxF, which the role table maps to window.
    ArticleRecord& a = b.article(QStringLiteral("xx") + code, code,
        texts(fanlight ? QStringLiteral("Fenster mit Lichtband") : QStringLiteral("Fenster"),
              fanlight ? QStringLiteral("Window with fanlight") : QStringLiteral("Window"),
              cm(w) + QStringLiteral(" x 120 cm")), QStringLiteral("FENSTER"), w, d, h, 95, QStringLiteral("FENSTER"));
    a.kz = QStringLiteral("I");
    // the pane comes first: the photo view takes the first part as the window's outside picture
    b.fixedPart(QStringLiteral("FENSTERSCHEIBE%1").arg(w), 0, 0, 0, w, 1, h, QStringLiteral("matEIGENILUM"),
                [w, h] { return meshes::pane(w, h); }, QStringLiteral("AUSSICHT%1").arg(view));
    // The frame name carries the width and any LB, so each width and fanlight combination has its
    // own frame part name.
    b.fixedPart(QStringLiteral("FENSTERRAHMEN%1%2").arg(w).arg(fanlight ? QStringLiteral("LB") : QString()), 0, 0, 0, w,
                d, h, QStringLiteral("matWEISS"), [=] { return meshes::windowFrame(w, h, d, fanlight); });
}

void doors(ArticleBuilder& b, const QString& code)
{
    // T090R is 90 wide and hinged right; a code without R is a left door and gets L appended, so
    // T090 becomes xxT090L.
    const bool right = code.endsWith(QLatin1Char('R'));
    const double w = code.mid(1, 3).toDouble(), h = 201, d = 12;
    // The article height h + 6 = 207 takes in the 6 cm head of the frame above the 201 cm leaf.
    ArticleRecord& a = b.article(QStringLiteral("xx") + code.left(4) + (right ? QStringLiteral("R") : QStringLiteral("L")),
        code, texts(QStringLiteral("Zimmertür"), QStringLiteral("Door"),
                    cm(w) + (right ? QStringLiteral(", DIN rechts") : QStringLiteral(", DIN links")),
                    cm(w) + (right ? QStringLiteral(", hinged right") : QStringLiteral(", hinged left"))),
        QStringLiteral("TUER"), w, d, h + 6, 0, QStringLiteral("TUER"));
    a.kz = QStringLiteral("I");
    // The leaf is hinged left exactly when the code has no R, which decides on which side doorLeaf
    // puts the lever.
    b.fixedPart(QStringLiteral("TUERBLATT%1%2").arg(w).arg(right ? QStringLiteral("R") : QStringLiteral("L")), 0, 0, 6,
                w, 4, h, QStringLiteral("matEIGEN"), [=] { return meshes::doorLeaf(w, h, !right); },
                QStringLiteral("HOLZTUER"));
    b.fixedPart(QStringLiteral("TUERZARGE%1").arg(w), 0, 0, 0, w, d, h, QStringLiteral("matWEISS"),
                [=] { return meshes::doorFrame(w, h, d); });
}

void wallElements(ArticleBuilder& b, const QString& code)
{
    struct Item { QString nr, de, en; double w, d, h, z; };
    const Item items[] = {
        {QStringLiteral("WELEVS5"), QStringLiteral("Vorsatzschale 5 cm"), QStringLiteral("Wall lining 5 cm"), 100, 5, 250, 0},
        {QStringLiteral("WELEVS10"), QStringLiteral("Vorsatzschale 10 cm"), QStringLiteral("Wall lining 10 cm"), 100, 10, 250, 0},
        {QStringLiteral("WELEVS25"), QStringLiteral("Vorwand 25 cm"), QStringLiteral("False wall 25 cm"), 100, 25, 250, 0},
        {QStringLiteral("WELEP30"), QStringLiteral("Pfeiler 30 x 30"), QStringLiteral("Pillar 30 x 30"), 30, 30, 250, 0},
        {QStringLiteral("WELEK40"), QStringLiteral("Kaminschacht"), QStringLiteral("Chimney breast"), 40, 35, 250, 0},
        {QStringLiteral("WELEBR100"), QStringLiteral("Brüstung 100 cm hoch"), QStringLiteral("Parapet 100 cm high"), 100, 15, 100, 0},
        {QStringLiteral("yyBALKEN300"), QStringLiteral("Deckenbalken"), QStringLiteral("Ceiling beam"), 300, 20, 20, 230},
    };
    // Each row becomes one article with a single WELEBOX part at the article's size; only the
    // ceiling beam is given 230 where the others have 0.
    for (const Item& i : items) {
        b.article(i.nr, code, texts(QStringLiteral("Wandelement"), QStringLiteral("Wall element"), i.de, i.en),
                  QStringLiteral("WAND"), i.w, i.d, i.h, i.z, QStringLiteral("RAUM"));
        b.part(QStringLiteral("WELEBOX"), 0, 0, 0, i.w, i.d, i.h, QStringLiteral("matWELE"));
    }
}

void tiles(ArticleBuilder& b, const QString& code, const QString& prefix)
{
    for (const auto& [w, h] : {std::pair{60.0, 60.0}, {120.0, 60.0}, {90.0, 50.0}, {180.0, 60.0}}) {
        // Numbers are prefix, width, H, height, so the 120 by 60 panel is FLS120H60.
        b.article(QStringLiteral("%1%2H%3").arg(prefix).arg(w).arg(h), code,
                  texts(QStringLiteral("Fliesenspiegel"), QStringLiteral("Tile panel"), cm(w) + QStringLiteral(" x ") + cm(h)),
                  QStringLiteral("FLIESE"), w, 1, h, 92, QStringLiteral("RAUM"));
        b.part(QStringLiteral("FLIESENBOX"), 0, 0, 0, w, 1, h, QStringLiteral("matFLIESE"));
    }
}

void sinks(ArticleBuilder& b, const QString& code)
{
    const bool corner = code == QLatin1String("SPUELEECK");
    const double w = corner ? 100 : code.mid(6).toDouble(), d = corner ? 100 : 50;
    const QString stem = corner ? QStringLiteral("SPLECK") : QStringLiteral("SPL") + code.mid(6);
    const struct { QString v, de, en, mat; } kinds[] = {
        {QStringLiteral("E"), QStringLiteral("Edelstahl"), QStringLiteral("stainless steel"), QStringLiteral("matEDELSTAHL")},
        {QStringLiteral("G"), QStringLiteral("Granit schwarz"), QStringLiteral("black granite"), QStringLiteral("matSCHWARZ")},
    };
    // Each width gets two finishes, stem plus E or G (SPL80E, SPL80G, SPLECKE); the role table
    // reads these numbers as sinks.
    for (const auto& k : kinds) {
        ArticleRecord& a = b.article(stem + k.v, code, texts(corner ? QStringLiteral("Eckspüle") : QStringLiteral("Einbauspüle"),
            corner ? QStringLiteral("Corner sink") : QStringLiteral("Inset sink"), cm(w) + QStringLiteral(", ") + k.de,
            cm(w) + QStringLiteral(", ") + k.en), QStringLiteral("ARTIKEL"), w, d, 30, 92, QStringLiteral("SPUELE"));
        a.uhl.clear();
        a.uhr.clear();
        // The mesh is 10 cm shallower than the article, so a 50 cm deep sink is modelled 40 deep.
        b.fixedPart(QStringLiteral("SPUELE%1%2").arg(w).arg(corner ? QStringLiteral("ECK") : QString()), 0, 0, 5, w, d - 10,
                    1, k.mat, [=] { return meshes::sink(w, d - 10, corner); });
    }
}

void hoods(ArticleBuilder& b, const QString& code, bool country)
{
    const bool corner = code == QLatin1String("DHE");
    // LAD gives country hoods of 90 and 120, and DHE one 100 by 100 corner hood. Any other DH code
    // takes its width from the digits after DH, so DH90 yields DH90W. The corner case is tested
    // first because the rest of DHE is no number.
    const QList<double> widths = country ? QList<double>{90, 120} : corner ? QList<double>{100} : QList<double>{code.mid(2).toDouble()};
    for (const double w : widths) {
        const double d = corner ? 100 : 50, h = country ? 90 : 95;
        const QString nr = country ? QStringLiteral("LAD%1").arg(w) : corner ? QStringLiteral("DHE100") : QStringLiteral("DH%1W").arg(w);
        b.article(nr, code, texts(country ? QStringLiteral("rustelo Dunsthaube") : QStringLiteral("Wand-Dunstesse"),
                                  country ? QStringLiteral("rustelo cooker hood") : QStringLiteral("Wall cooker hood"), cm(w)),
                  QStringLiteral("ARTIKEL"), w, d, h, country ? 150 : 155, QStringLiteral("HAUBE"));
        b.fixedPart(QStringLiteral("%1%2").arg(country ? QStringLiteral("HAUBELH") : QStringLiteral("ESSE")).arg(w), 0, 0, 0,
                    w, d, h, country ? QStringLiteral("matLH") : QStringLiteral("matEDELSTAHL"),
                    [=] { return meshes::hood(w, d, h, country); });
    }
}

void nichePanels(ArticleBuilder& b, const QString& code)
{
    // NG codes are glass and codes ending in VM carry motifs. n counts the widths 1 to 5, and n %
    // 3 + 1 cycles the motif as 2, 3, 1, 2, 3.
    const bool glass = code.startsWith(QLatin1String("NG")), motif = code.endsWith(QLatin1String("VM"));
    int n = 0;
    for (const double w : {60.0, 90.0, 120.0, 150.0, 180.0}) {
        ++n;
        const QString nr = QStringLiteral("%1%2").arg(code).arg(w);
        ArticleRecord& a = b.article(nr, code, texts(
            glass ? QStringLiteral("Glas-Nischenrückwand") : QStringLiteral("Nischenrückwand"),
            glass ? QStringLiteral("Glass niche back panel") : QStringLiteral("Niche back panel"),
            cm(w) + QStringLiteral(" x 55 cm") + (motif ? QStringLiteral(", Motiv %1").arg(n % 3 + 1) : QString()),
            cm(w) + QStringLiteral(" x 55 cm") + (motif ? QStringLiteral(", motif %1").arg(n % 3 + 1) : QString())),
            QStringLiteral("NISCHE"), w, 1, 55, 92, QStringLiteral("RAUM"));
        if (glass)
            a.kz = QStringLiteral("F");
        // Glass and motif panels use matEIGEN with a picture texture; plain panels use matNISCHE
        // with no texture.
        if (motif || glass)
            b.part(QStringLiteral("NISCHENBOX"), 0, 0, 0, w, 1, 55, QStringLiteral("matEIGEN"),
                   motif ? QStringLiteral("MOTIV%1").arg(n % 3 + 1) : QStringLiteral("GLASNISCHE"));
        else
            b.part(QStringLiteral("NISCHENBOX"), 0, 0, 0, w, 1, 55, QStringLiteral("matNISCHE"));
    }
}

void nicheUnits(ArticleBuilder& b, const QString& code)
{
    for (const double w : {60.0, 90.0}) {
        ArticleRecord& a = b.article(QStringLiteral("NAG%1").arg(w), code,
            texts(QStringLiteral("Nischenschrank"), QStringLiteral("Niche unit"), cm(w) + QStringLiteral(", Glasklappe"),
                  cm(w) + QStringLiteral(", glass flap")), QStringLiteral("ARTIKEL"), w, 15, 40, 100, QStringLiteral("OBER"));
        a.uhl.clear();
        a.uhr.clear();
        b.body(w, 13, 0, 40);
        // The milk-glass flap is inset 0.2 cm, so it is 0.4 cm narrower and lower than the unit.
        b.part(QStringLiteral("K_GLASFUELLUNG"), 0.2, 0.2, 13, w - 0.4, 0.6, 39.6, QStringLiteral("matMILCHGLAS"));
    }
}

void lights(ArticleBuilder& b, const QString& code)
{
    for (const double w : {60.0, 90.0, 120.0}) {
        b.article(QStringLiteral("LED%1").arg(w), code, texts(QStringLiteral("LED-Lichtleiste"), QStringLiteral("LED light strip"), cm(w)),
                  QStringLiteral("EGERAET"), w, 3, 1.2, 145.8, QStringLiteral("GERAET"));
        b.fixedPart(QStringLiteral("LEUCHTE%1").arg(w), 0, 0, 0, w, 3, 1.2, QStringLiteral("matEIGENILUM"),
                    [w] { return meshes::lightStrip(w); }, QStringLiteral("LICHT"));
    }
    // SPOT3 and SPOT5 both get a 7 by 7 article and the same SPOTLEUCHTE part, whatever the count.
    for (int n : {3, 5}) {
        b.article(QStringLiteral("SPOT%1").arg(n), code, texts(QStringLiteral("Einbaustrahler"), QStringLiteral("Recessed spots"),
                  QStringLiteral("%1 Stück").arg(n), QStringLiteral("%1 pieces").arg(n)), QStringLiteral("EGERAET"), 7, 7, 1.2, 145.8,
                  QStringLiteral("GERAET"));
        b.fixedPart(QStringLiteral("SPOTLEUCHTE"), 0, 0, 0, 7, 7, 1.2, QStringLiteral("matEIGENILUM"), [] { return meshes::spot(); },
                    QStringLiteral("LICHT"));
    }
}

void shelves(ArticleBuilder& b, const QString& code)
{
    // BR90 gives width 90 and two articles: BR90A, a plain shelf 4 cm high, and BR90R, with a rail
    // and 20 cm high.
    const double w = code.mid(2).toDouble();
    for (const auto& [v, de, en] : {std::tuple{QStringLiteral("A"), QStringLiteral("Wandregal"), QStringLiteral("Wall shelf")},
                                    std::tuple{QStringLiteral("R"), QStringLiteral("Wandregal mit Reling"),
                                               QStringLiteral("Wall shelf with rail")}}) {
        b.article(code + v, code, texts(de, en, cm(w) + QStringLiteral(", T 25"), cm(w) + QStringLiteral(", D 25")),
                  QStringLiteral("ARTIKEL"), w, 25, v == QLatin1String("R") ? 20 : 4, 150, QStringLiteral("OBER"));
        b.shelf(0, 0, w, 25);
        if (v == QLatin1String("R"))
            b.fixedPart(QStringLiteral("RELING%1").arg(w), 0, 4, 0, w, 3, 16, QStringLiteral("matCHROM"), [w] {
                // The rail is a 0.8 cm tube along the full width at 14 cm, with two 1 cm brackets
                // 2 cm in from each end.
                engine::MeshData m;
                MeshBuilder r(m);
                r.cylinderX(QStringLiteral("RELING"), QVector3D(0, -2, 14), 0.8, float(w));
                r.box(QStringLiteral("RELING"), QVector3D(2, -2.5, 0), QVector3D(3, 0, 14));
                r.box(QStringLiteral("RELING"), QVector3D(float(w) - 3, -2.5, 0), QVector3D(float(w) - 2, 0, 14));
                return m;
            });
    }
}

void country(ArticleBuilder& b, const QString& code)
{
    // LAU, LAH, LAS and LAP have their own titles; any other LA code that reaches here, LAN among
    // them, gets the niche-system title.
    const Texts t = code == QLatin1String("LAU") ? texts(QStringLiteral("rustelo Unterschrankregal"), QStringLiteral("rustelo base open shelf unit"))
                  : code == QLatin1String("LAH") ? texts(QStringLiteral("rustelo Oberschrankregal"), QStringLiteral("rustelo wall open shelf unit"))
                  : code == QLatin1String("LAS") ? texts(QStringLiteral("rustelo Seitenschrankregal"), QStringLiteral("rustelo tall open shelf unit"))
                  : code == QLatin1String("LAP") ? texts(QStringLiteral("rustelo Pilaster"), QStringLiteral("rustelo pilaster"))
                  : texts(QStringLiteral("rustelo Nischensystem"), QStringLiteral("rustelo niche system"));
    // Copies the title and replaces the second line in both languages with width and height, e.g.
    // "60 cm, H 92".
    auto withSize = [&](double w, double h) {
        Texts s = t;
        s.t2 = s.t2e = cm(w) + QStringLiteral(", H ") + QString::number(h);
        return s;
    };
    if (code == QLatin1String("LAP")) {
        for (const double h : {92.0, 72.0, 221.0}) {
            // Pilasters are 10 by 8 at heights 92, 72 and 221; only the 72 cm one hangs at 147.
            // Each gets a 12 by 9 cap over its top 6 cm, overhanging 1 cm on each side.
            b.article(QStringLiteral("LAP%1").arg(h), code, withSize(10, h), QStringLiteral("ARTIKEL"), 10, 8, h,
                      h == 72 ? 147 : 0, QStringLiteral("UNTER"));
            b.part(QStringLiteral("K_PLATTE"), 0, 0, 0, 10, 8, h, QStringLiteral("matLH"));
            b.part(QStringLiteral("K_PLATTE"), -1, h - 6, 0, 12, 9, 6, QStringLiteral("matLH"));
        }
        return;
    }
    if (code == QLatin1String("LAN")) {
        for (const double w : {60.0, 90.0, 120.0}) {
            b.article(QStringLiteral("LAN%1").arg(w), code, withSize(w, 40), QStringLiteral("ARTIKEL"), w, 20, 40, 100,
                      QStringLiteral("OBER"));
            b.part(QStringLiteral("K_PLATTE"), 0, 0, 0, w, 2, 40, QStringLiteral("matLH"));
            b.part(QStringLiteral("K_BODEN"), 0, 22, 0, w, 20, 2.5, QStringLiteral("matLH"));
            b.part(QStringLiteral("K_BODEN"), 0, 38, 0, w, 20, 2, QStringLiteral("matLH"));
        }
        return;
    }
    const bool base = code == QLatin1String("LAU"), tall = code == QLatin1String("LAS");
    // The remaining codes are base (LAU), tall (LAS) and wall units, with heights 92, 221 and 72
    // and depths 60, 60 and 35.
    const double h = base ? 92 : tall ? 221 : 72, d = base || tall ? 60 : 35;
    for (const double w : {30.0, 45.0, 60.0}) {
        ArticleRecord& a = b.article(QStringLiteral("%1%2").arg(code).arg(w), code, withSize(w, h), QStringLiteral("ARTIKEL"),
                                     w, d, h, base || tall ? 0 : 147, base ? QStringLiteral("UNTER") : tall ? QStringLiteral("HOCH") : QStringLiteral("OBER"));
        if (w == 45)
            a.kz = QStringLiteral("F");
        // Base and tall bodies start at 10 above the plinth. A base body is 78 high so that the
        // worktop goes on at 88, while a tall one runs to the unit height, giving ch 211.
        const double z0 = base || tall ? 10 : 0, ch = base ? 78 : h - z0;
        b.part(QStringLiteral("K_KORPUS"), 0, z0, 0, w, d - 4, ch, QStringLiteral("matLH"));
        if (base || tall)
            b.plinth(w, d);
        if (base)
            b.worktop(w, d, 88);
        const int boards = tall ? 5 : 2;
        // The boards split the body evenly. For a base unit 78 / 3 = 26, so they sit at 36 and 62;
        // a tall unit's five boards are 211 / 6 ≈ 35.2 apart.
        for (int i = 1; i <= boards; ++i)
            b.part(QStringLiteral("K_BODEN"), 1.6, z0 + i * ch / (boards + 1), 0, w - 3.2, d - 6, 2, QStringLiteral("matLH"));
    }
}

void caspello(ArticleBuilder& b, const QString& code)
{
    if (code == QLatin1String("UCAS")) {
        // UCAS45, UCAS60 and UCAS90 each get a 56 deep body on a plinth from 10 to 88, with a
        // worktop and two drawers.
        for (const double w : {45.0, 60.0, 90.0}) {
            ArticleRecord& a = b.article(QStringLiteral("UCAS%1").arg(w), code,
                texts(QStringLiteral("CASPELLO Unterschrank"), QStringLiteral("CASPELLO base unit"), cm(w)),
                QStringLiteral("ARTIKEL"), w, 60, 92, 0, QStringLiteral("UNTER"));
            a.kz = QStringLiteral("F");
            b.body(w, 56, 10, 78);
            b.plinth(w, 60);
            b.worktop(w, 60, 88);
            b.drawers(0, 10, w, 78, 56, 2);
        }
        return;
    }
    if (code == QLatin1String("RBSCAS")) {
        for (const double w : {60.0, 90.0}) {
            b.article(QStringLiteral("RBS%1").arg(w), code,
                texts(QStringLiteral("CASPELLO Regalboden-System"), QStringLiteral("CASPELLO shelf system"), cm(w)),
                QStringLiteral("ARTIKEL"), w, 30, 72, 147, QStringLiteral("OBER"));
            // Three shelves 35 cm apart, plus a 2 cm end panel at the right edge.
            for (int i = 0; i < 3; ++i)
                b.shelf(0, i * 35, w, 30);
            b.part(QStringLiteral("K_PLATTE"), w - 2, 0, 0, 2, 30, 72, QStringLiteral("matREGAL"));
        }
        return;
    }
    const bool display = code.startsWith(QLatin1Char('V'));
    // The codes here are a letter, the width and CAS, and mid(1, size - 4) takes the digits
    // between them. So V90CAS gives a 90 cm display unit numbered VCAS90, which the role table
    // maps to wall.
    const double w = code.mid(1, code.size() - 4).toDouble();
    ArticleRecord& a = b.article((display ? QStringLiteral("VCAS") : QStringLiteral("HCAS")) + QString::number(w), code,
        texts(display ? QStringLiteral("CASPELLO Vitrine") : QStringLiteral("CASPELLO Oberschrank"),
              display ? QStringLiteral("CASPELLO display unit") : QStringLiteral("CASPELLO wall unit"), cm(w) + QStringLiteral(", H 72")),
        QStringLiteral("ARTIKEL"), w, 35, 72, 147, QStringLiteral("OBER"));
    // Units wider than 60 cm get two doors and anschlag 0; narrower ones get one door and anschlag
    // 1.
    a.anschlag = w > 60 ? 0 : 1;
    b.body(w, 33, 0, 72);
    b.doors(0, 0, w, 72, 33, w > 60 ? 2 : 1, false, display);
    b.shelf(1.6, 36, w - 3.2, 30);
}

void special(ArticleBuilder& b, const QString& code)
{
    if (code == QLatin1String("ANSETZTISCH")) {
        for (const double w : {100.0, 120.0, 160.0}) {
            b.article(QStringLiteral("ATT%1").arg(w), code, texts(QStringLiteral("Ansetztisch"), QStringLiteral("Fixed table"),
                      cm(w) + QStringLiteral(" x 80 cm")), QStringLiteral("ARTIKEL"), w, 80, 92, 0, QStringLiteral("UNTER"));
            // A fixed table is a worktop at 88 and one 6 cm leg panel set 2 cm in from the right
            // end.
            b.worktop(w, 80, 88);
            b.part(QStringLiteral("K_PLATTE"), w - 8, 0, 10, 6, 60, 88, QStringLiteral("matREGAL"));
        }
        return;
    }
    if (code == QLatin1String("SOLCOOL")) {
        for (const auto& [w, h, de, en] : {std::tuple{60.0, 185.0, QStringLiteral("Kühl-Gefrierkombination"), QStringLiteral("Fridge freezer")},
                                           std::tuple{90.0, 180.0, QStringLiteral("Side-by-Side Kühlschrank"), QStringLiteral("Side-by-side refrigerator")}}) {
            ArticleRecord& a = b.article(QStringLiteral("KSOL%1").arg(w), code, texts(de, en, cm(w)), QStringLiteral("EGERAET"),
                                         w, 70, h, 0, QStringLiteral("GERAET"));
            a.kz = QStringLiteral("Ü");
            b.fixedPart(QStringLiteral("KUEHLSCHRANK%1").arg(w), 0, 0, 0, w, 70, h, QStringLiteral("matEDELSTAHL"),
                        [w, h] { return meshes::fridge(w, 70, h); });
        }
        return;
    }
    if (code == QLatin1String("WASCHMASCH")) {
        for (const auto& [nr, de, en] : {std::tuple{QStringLiteral("WM60"), QStringLiteral("Waschmaschine"), QStringLiteral("Washing machine")},
                                         std::tuple{QStringLiteral("WT60"), QStringLiteral("Wäschetrockner"), QStringLiteral("Tumble dryer")}}) {
            b.article(nr, code, texts(de, en, QStringLiteral("60 cm")), QStringLiteral("EGERAET"), 60, 60, 85, 0, QStringLiteral("GERAET"));
            // The washer and the dryer use the same washer mesh under the same part name.
            b.fixedPart(QStringLiteral("WASCHGERAET"), 0, 0, 0, 60, 60, 85, QStringLiteral("matWEISS"), [] { return meshes::washer(60, 60, 85); });
        }
        return;
    }
    struct Item { QString nr, neu, de, en; double w, d, h, z; QString child, mat; };
    const Item items[] = {
        {QStringLiteral("yyAPL60"), {}, QStringLiteral("Arbeitsplatte Zuschnitt"), QStringLiteral("Worktop piece"), 60, 60, 4, 88, QStringLiteral("A_APL"), QStringLiteral("matAPL")},
        {QStringLiteral("yyAPL120"), {}, QStringLiteral("Arbeitsplatte Zuschnitt"), QStringLiteral("Worktop piece"), 120, 60, 4, 88, QStringLiteral("A_APL"), QStringLiteral("matAPL")},
        {QStringLiteral("yyPR5"), {}, QStringLiteral("Passleiste"), QStringLiteral("Filler strip"), 5, 2, 78, 10, QStringLiteral("F_TUBLENDE"), QStringLiteral("matFRONT1")},
        {QStringLiteral("yyS60"), {}, QStringLiteral("Sockelblende"), QStringLiteral("Plinth panel"), 60, 2, 10, 0, QStringLiteral("S_SOCKEL"), QStringLiteral("matSOCKEL")},
        {QStringLiteral("zzP16"), {}, QStringLiteral("Wange 16 mm"), QStringLiteral("Side panel 16 mm"), 1.6, 60, 92, 0, QStringLiteral("K_PLATTE"), QStringLiteral("matREGAL")},
        {QStringLiteral("zzP26"), {}, QStringLiteral("Wange 26 mm"), QStringLiteral("Side panel 26 mm"), 2.6, 60, 92, 0, QStringLiteral("K_PLATTE"), QStringLiteral("matREGAL")},
        {QStringLiteral("zzPPS89"), {}, QStringLiteral("Seitenwange hoch"), QStringLiteral("Tall side panel"), 2.5, 60, 221, 0, QStringLiteral("K_PLATTE"), QStringLiteral("matREGAL")},
        {QStringLiteral("zzPS56S"), {}, QStringLiteral("Seitenwange Unterschrank"), QStringLiteral("Base side panel"), 2.5, 60, 92, 0, QStringLiteral("K_PLATTE"), QStringLiteral("matREGAL")},
        {QStringLiteral("zzPPA89"), {}, QStringLiteral("Abdeckboden"), QStringLiteral("Top panel"), 90, 37, 2.5, 219, QStringLiteral("K_PLATTE"), QStringLiteral("matREGAL")},
        {QStringLiteral("yyCERAN60"), QStringLiteral("CERAN60"), QStringLiteral("Glaskeramik-Kochfeld"), QStringLiteral("Ceramic hob"), 60, 52, 1, 92, {}, QStringLiteral("matSCHWARZ")},
    };
    // An empty child marks the hob, which becomes a GERAET article with a fixed hob mesh. The
    // others are UNTER articles with one plain part at their full size, and only the hob sets
    // artnrNeu.
    for (const Item& i : items) {
        ArticleRecord& a = b.article(i.nr, code, texts(i.de, i.en, cm(i.w)), QStringLiteral("ARTIKEL"), i.w, i.d, i.h, i.z,
                                     i.child.isEmpty() ? QStringLiteral("GERAET") : QStringLiteral("UNTER"));
        if (!i.neu.isEmpty())
            a.artnrNeu = i.neu;
        if (i.child.isEmpty())
            b.fixedPart(QStringLiteral("KOCHFELD%1").arg(i.w), 0, 0, 0, i.w, i.d, 1, i.mat, [&i] { return meshes::hob(i.w, i.d); });
        else
            b.part(i.child, 0, 0, 0, i.w, i.d, i.h, i.mat);
    }
}

void decoration(ArticleBuilder& b, const QString& code)
{
    const QString t = QStringLiteral("DEKO");
    if (code == QLatin1String("DEKOSTUHLTISCH")) {
        ArticleRecord& c = b.article(QStringLiteral("DEKOSTUHL1"), code, texts(QStringLiteral("Stuhl"), QStringLiteral("Chair")), t, 45, 48, 90, 0, t);
        c.kz = QStringLiteral("I");
        b.fixedPart(QStringLiteral("STUHL"), 0, 0, 0, 45, 48, 90, QStringLiteral("matDEKOFARBE"), [] { return meshes::chair(); });
        for (const auto& [w, d] : {std::pair{120.0, 80.0}, {160.0, 90.0}, {80.0, 80.0}}) {
            ArticleRecord& a = b.article(QStringLiteral("DEKOTISCH%1").arg(w), code, texts(QStringLiteral("Esstisch"), QStringLiteral("Dining table"),
                                         cm(w) + QStringLiteral(" x ") + cm(d)), t, w, d, 76, 0, t);
            a.kz = QStringLiteral("I");
            b.fixedPart(QStringLiteral("TISCH%1x%2").arg(w).arg(d), 0, 0, 0, w, d, 76, QStringLiteral("matDEKOFARBE"),
                        [w, d] { return meshes::table(w, d, 76); });
        }
        return;
    }
    if (code == QLatin1String("DEKOW")) {
        for (int n = 1; n <= 3; ++n) {
            // The pictures grow with n, to 60 by 50, 80 by 60 and 100 by 70, each hung at 150 with
            // its own texture BILD1 to BILD3.
            const double w = 40 + 20 * n, h = 40 + 10 * n;
            ArticleRecord& a = b.article(QStringLiteral("DEKOBILD%1").arg(n), code, texts(QStringLiteral("Wandbild"), QStringLiteral("Wall picture"),
                                         cm(w) + QStringLiteral(" x ") + cm(h)), t, w, 3, h, 150, t);
            a.kz = QStringLiteral("I");
            b.fixedPart(QStringLiteral("BILDRAHMEN%1").arg(n), 0, 0, 0, w, 3, h, QStringLiteral("matEIGEN"),
                        [w, h] { return meshes::picture(w, h); }, QStringLiteral("BILD%1").arg(n));
        }
        ArticleRecord& a = b.article(QStringLiteral("DEKOUHR1"), code, texts(QStringLiteral("Wanduhr"), QStringLiteral("Wall clock")), t, 30, 4, 30, 170, t);
        a.kz = QStringLiteral("I");
        b.fixedPart(QStringLiteral("WANDUHR"), 0, 0, 0, 30, 4, 30, QStringLiteral("matDEKOFARBE"), [] { return meshes::clock(); });
        return;
    }
    struct Item { QString nr, de, en, child; double w, h; std::function<engine::MeshData()> make; };
    const Item items[] = {
        {QStringLiteral("DEKOVASE1"), QStringLiteral("Vase hoch"), QStringLiteral("Tall vase"), QStringLiteral("VASEHOCH"), 16, 40, [] { return meshes::vase(8, 40); }},
        {QStringLiteral("DEKOVASE2"), QStringLiteral("Vase bauchig"), QStringLiteral("Round vase"), QStringLiteral("VASERUND"), 24, 28, [] { return meshes::vase(12, 28); }},
        {QStringLiteral("DEKOSCHALE1"), QStringLiteral("Obstschale"), QStringLiteral("Fruit bowl"), QStringLiteral("OBSTSCHALE"), 30, 12, [] { return meshes::bowl(15); }},
        {QStringLiteral("DEKOPFLANZE1"), QStringLiteral("Topfpflanze"), QStringLiteral("Pot plant"), QStringLiteral("PFLANZE"), 20, 55, [] { return meshes::plant(55); }},
    };
    // Every other DEKO code gets these four items, each on a square footprint of side w with its
    // own mesh lambda.
    for (const Item& i : items) {
        ArticleRecord& a = b.article(i.nr, code, texts(i.de, i.en), t, i.w, i.w, i.h, 0, t);
        a.kz = QStringLiteral("I");
        b.fixedPart(i.child, 0, 0, 0, i.w, i.w, i.h, QStringLiteral("matDEKOFARBE"), i.make);
    }
}

} // namespace

void addRoomItems(ArticleBuilder& b, const QString& code)
{
    // Static, so each pattern is compiled once. A window is F, exactly three digits and an
    // optional LB; a door is T, three digits and an optional R.
    static const QRegularExpression window(QStringLiteral("^F\\d{3}(LB)?$")), door(QStringLiteral("^T\\d{3}R?$"));
    // Branch order matters. LAD is tested before the LA prefix, so country hoods never reach
    // country(). The CAS suffix is tried only after the BR and LA prefixes, so a code that matches
    // both goes to the earlier handler.
    if (window.match(code).hasMatch())
        windows(b, code);
    else if (door.match(code).hasMatch())
        doors(b, code);
    else if (code == QLatin1String("WANDELEMENTE"))
        wallElements(b, code);
    else if (code == QLatin1String("FLIESE"))
        tiles(b, code, QStringLiteral("FLS"));
    else if (code.startsWith(QLatin1String("SPUELE")))
        sinks(b, code);
    else if (code.startsWith(QLatin1String("DH")))
        hoods(b, code, false);
    else if (code == QLatin1String("LAD"))
        hoods(b, code, true);
    else if (code == QLatin1String("NR") || code.startsWith(QLatin1String("NRV")) || code.startsWith(QLatin1String("NG")))
        nichePanels(b, code);
    else if (code == QLatin1String("NAG"))
        nicheUnits(b, code);
    else if (code == QLatin1String("BELEUCHTUNG"))
        lights(b, code);
    else if (code.startsWith(QLatin1String("BR")))
        shelves(b, code);
    else if (code.startsWith(QLatin1String("LA")))
        country(b, code);
    else if (code.endsWith(QLatin1String("CAS")))
        caspello(b, code);
    else if (code == QLatin1String("ANSETZTISCH") || code == QLatin1String("SOLCOOL") || code == QLatin1String("WASCHMASCH")
             || code == QLatin1String("SONDER"))
        special(b, code);
    else if (code.startsWith(QLatin1String("DEKO")))
        decoration(b, code);
}

} // namespace duxo::tools
