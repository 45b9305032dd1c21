/*
 * Builds the generated parts of a catalogue in memory: colour and front items and handles read
 * from tab-separated tables in a data directory, plus the textures, thumbnails, meshes,
 * placeholder article and default settings the planner looks up by fixed name. Each table row
 * becomes an ArticleRecord, and its texture, thumbnail and meshes are stored in the Catalogue maps
 * under exactly the identifiers the record references. That way the references resolve when
 * checkCatalogue later runs over the written file. addHandles also takes the size codes and builds
 * the size-specific handle meshes that the checker's handle-slot test asks for.
 */
#include "colouritems.h"

#include "imagecodec.h"
#include "partmeshes.h"
#include "textures.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <set>

namespace duxo::tools {

namespace {
// Thumbnail size; writeContactSheet's cells are sized to hold it.
constexpr int kThumbW = 70, kThumbH = 74;

// Storing under an existing identifier replaces the earlier picture.
void addTexture(Catalogue& cat, const QString& ident, const QImage& image)
{
    cat.textures[ident] = encodeJpeg(image);
}

// Fills the fields shared by colour and handle rows: column 0 is the category, column 1 the
// number, and columns 2 and 3 the German and English text. The number serves as both ARTNR and
// ARTNRNEU, as the checker demands of colour items, and the thumbnail is named TH plus the number.
ArticleRecord colourRecord(const QStringList& r, const QString& typ)
{
    ArticleRecord a;
    a.kat = r[0];
    a.artnr = a.artnrNeu = r[1];
    a.t1 = r[2];
    a.t1e = r[3];
    a.typ = typ;
    a.thumbIdent = QStringLiteral("TH") + r[1];
    return a;
}
} // namespace

// Appends to rows without clearing them. Lines that are blank or start with '#' are skipped, and
// every other line splits on tabs with empty fields kept. Returns false only when the file cannot
// be opened.
bool readTable(const QString& path, std::vector<QStringList>* rows, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        rows->push_back(line.split(QLatin1Char('\t')));
    }
    return true;
}

bool addColourItems(Catalogue& cat, const QString& dataDir, QString* error)
{
    std::vector<QStringList> rows;
    if (!readTable(dataDir + QStringLiteral("/colours.tsv"), &rows, error))
        return false;
    int sort = 0;
    for (const QStringList& r : rows) {
        // Eight fields are required; the first short line stops the build, leaving the items added
        // before it in cat.
        if (r.size() < 8) {
            *error = QStringLiteral("colours.tsv: short line for %1").arg(r.value(1));
            return false;
        }
        const QString kat = r[0], nr = r[1], recipe = r[4];
        // The FRONT prefix is matched without regard to case, so "FRONTKeramik" makes a FRONT item
        // and anything else a FARBE item.
        const bool front = kat.startsWith(QLatin1String("FRONT"), Qt::CaseInsensitive);
        ArticleRecord a = colourRecord(r, front ? QStringLiteral("FRONT") : QStringLiteral("FARBE"));
        // The running count is zero-padded to five digits, so the first row gets "00001".
        a.sortfeld = QStringLiteral("%1").arg(++sort, 5, 10, QLatin1Char('0'));
        a.shape = r[5];
        if (kat == QLatin1String("FRONTKeramik") || kat == QLatin1String("FRONTSKeramik"))
            a.kz = QStringLiteral("F");
        // surface categories name their texture by the number itself (walls, floors, tiles, country colour);
        // wall elements use "W" + characters 5 to 7, ceilings add a night picture
        QString texture = QStringLiteral("TX") + nr;
        // Surface categories use the number itself as the texture name, for example floor BODEN1
        // keeps BODEN1. A wall element WFAR001 maps to W001, and any other category gets TX plus
        // its number.
        if (kat == QLatin1String("KATBODEN") || kat == QLatin1String("KATWAND") || kat == QLatin1String("KATFLIESE")
            || kat == QLatin1String("KATLH") || kat == QLatin1String("KATDECKE"))
            texture = nr;
        else if (kat == QLatin1String("KATWELE"))
            texture = QStringLiteral("W") + nr.mid(4, 3);
        a.map = texture;
        const QImage img = surfaceTexture(recipe, nr);
        addTexture(cat, texture, img);
        // The night picture scales red, green and blue by 45, 42 and 38 percent, so a pixel
        // (200,200,200) becomes (90,84,76). It is stored under the number plus NACHT, which the
        // checker requires for the ceiling default.
        if (kat == QLatin1String("KATDECKE")) {
            QImage night = img;
            for (int y = 0; y < night.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(night.scanLine(y));
                for (int x = 0; x < night.width(); ++x)
                    line[x] = qRgb(qRed(line[x]) * 45 / 100, qGreen(line[x]) * 42 / 100, qBlue(line[x]) * 38 / 100);
            }
            addTexture(cat, nr + QStringLiteral("NACHT"), night);
        }
        cat.thumbs[a.thumbIdent] = encodeJpeg(colourSwatch(img, kThumbW, kThumbH));
        cat.articles.push_back(a);
        // Every FRONT article gets a FRONT record from columns 6 and 7, which the checker requires
        // for each such article.
        if (front)
            cat.fronts.push_back({nr, r[6], r[7]});
    }
    return true;
}

bool addHandles(Catalogue& cat, const QString& dataDir, const std::set<QString>& sizeCodes, QString* error)
{
    std::vector<QStringList> rows;
    if (!readTable(dataDir + QStringLiteral("/handles.tsv"), &rows, error))
        return false;
    using meshes::HandleDirection;
    const QStringList slotNames = {QStringLiteral("ULINKS"), QStringLiteral("URECHTS"), QStringLiteral("OLINKS"),
                               QStringLiteral("ORECHTS"), QStringLiteral("USENKRECHT"), QStringLiteral("OSENKRECHT")};
    int sort = 0;
    for (const QStringList& r : rows) {
        if (r.size() < 8) {
            *error = QStringLiteral("handles.tsv: short line for %1").arg(r.value(1));
            return false;
        }
        ArticleRecord a = colourRecord(r, QStringLiteral("GRIFF"));
        a.sortfeld = QStringLiteral("%1").arg(++sort, 5, 10, QLatin1Char('0'));
        const QString form = r[4];
        a.mat = r[5];
        // A "-" in column 6 means the handle has no own texture; otherwise GRIFFTX plus the number
        // is generated from that recipe at 128.
        if (r[6] != QLatin1String("-")) {
            a.eigenmat = QStringLiteral("GRIFFTX") + a.artnr;
            addTexture(cat, a.eigenmat, surfaceTexture(r[6], a.eigenmat, 128));
        }
        const bool widthDependent = r[7] == QLatin1String("1");
        if (widthDependent)
            a.kz = QStringLiteral("F");
        // Only "vbow" handles run vertically on their own. Rails are 22 long, knobs have length 0,
        // and all other forms are 13.
        const HandleDirection own = form == QLatin1String("vbow") ? HandleDirection::Vertical : HandleDirection::Horizontal;
        const double length = form == QLatin1String("rail") ? 22 : form == QLatin1String("knob") ? 0 : 13;
        // A door's handle runs from beside the door's edge into the door: a horizontal one away from the
        // edge it is mounted at, a vertical one away from the top edge of a lower door ("U", mounted near
        // its top) or the bottom edge of an upper door ("O").
        auto reach = [](const QString& slot, HandleDirection direction) {
            using meshes::HandleReach;
            // Vertical slots are centred. A vertical handle reaches down from a lower-door slot
            // and up from an upper one, and a horizontal handle reaches away from the side named
            // by the slot.
            if (slot.endsWith(QLatin1String("SENKRECHT")))
                return HandleReach::Centred;
            if (direction == HandleDirection::Vertical)
                return slot.startsWith(u'U') ? HandleReach::Down : HandleReach::Up;
            return slot.endsWith(QLatin1String("LINKS")) ? HandleReach::Right : HandleReach::Left;
        };
        // Stores a horizontal mesh under prefix itself and one mesh per slot with the slot name
        // inserted after the article number, so prefix "G510_45" gives "G510ULINKS_45". The two
        // vertical slots ignore the handle's own direction.
        auto slotMeshes = [&](const QString& prefix, double len) {
            cat.meshes[prefix] = meshes::handle(form, HandleDirection::Horizontal, len);
            for (const QString& s : slotNames) {
                const HandleDirection direction = s.endsWith(QLatin1String("SENKRECHT")) ? HandleDirection::Vertical : own;
                cat.meshes[prefix.left(a.artnr.size()) + s + prefix.mid(a.artnr.size())] =
                    meshes::handle(form, direction, len, reach(s, direction));
            }
        };
        // Width-dependent handles get one extra mesh set per size code, with length equal to the
        // code minus 6 but at least 8. Code "60" gives 54, and code "12" gives 8.
        if (widthDependent) {
            slotMeshes(a.artnr, length);
            for (const QString& code : sizeCodes)
                slotMeshes(a.artnr + QStringLiteral("_") + code, std::max(8.0, code.toDouble() - 6));
        } else {
            slotMeshes(a.artnr, length);
        }
        // thumbnail: the handle on a light front
        QImage thumb(kThumbW, kThumbH, QImage::Format_RGB32);
        thumb.fill(QColor(246, 246, 244));
        {
            QPainter p(&thumb);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillRect(QRect(8, 6, kThumbW - 16, kThumbH - 12), QColor(232, 230, 224));
            p.setPen(QColor(150, 150, 150));
            p.drawRect(QRect(8, 6, kThumbW - 17, kThumbH - 13));
            // Black and bronze materials get fixed colours, a material of exactly EIGEN takes the
            // colour of its recipe, and anything else is drawn steel grey.
            const QColor metal = a.mat.contains(QLatin1String("SCHWARZ")) ? QColor(40, 40, 42)
                               : a.mat.contains(QLatin1String("BRONZE")) ? QColor(140, 100, 60)
                               : a.mat == QLatin1String("EIGEN") ? recipeColour(r[6]) : QColor(170, 174, 178);
            p.setBrush(metal);
            p.setPen(metal.darker(140));
            const QPointF c(kThumbW / 2.0, kThumbH / 2.0);
            // Knob, vertical bow and cup have their own shapes, "none" draws nothing, and any
            // other form is a horizontal bar, wider for width-dependent handles.
            if (form == QLatin1String("knob"))
                p.drawEllipse(c, 6, 6);
            else if (form == QLatin1String("vbow"))
                p.drawRoundedRect(QRectF(c.x() - 2.5, c.y() - 18, 5, 36), 2, 2);
            else if (form == QLatin1String("cup"))
                p.drawChord(QRectF(c.x() - 12, c.y() - 8, 24, 16), 180 * 16, 180 * 16);
            else if (form != QLatin1String("none"))
                p.drawRoundedRect(QRectF(c.x() - (widthDependent ? 26 : 18), c.y() - 2.5, widthDependent ? 52 : 36, 5), 2, 2);
        }
        // The painter's block has ended by here, so painting is finished before the image is
        // encoded.
        cat.thumbs[a.thumbIdent] = encodeJpeg(thumb);
        // Handles without their own texture are mapped to EDELSTAHL.
        a.map = a.eigenmat.isEmpty() ? QStringLiteral("EDELSTAHL") : a.eigenmat;
        cat.articles.push_back(a);
    }
    return true;
}

void addFixedItems(Catalogue& cat)
{
    for (const QString& ident : fixedTextureIdents())
        addTexture(cat, ident, fixedTexture(ident));
    for (const QString& kind : {QStringLiteral("UNTER"), QStringLiteral("OBER"), QStringLiteral("HOCH"),
                                QStringLiteral("SPUELE"), QStringLiteral("HAUBE"), QStringLiteral("GERAET"),
                                QStringLiteral("FENSTER"), QStringLiteral("TUER"), QStringLiteral("RAUM"),
                                QStringLiteral("DEKO")})
        addTexture(cat, QStringLiteral("PLAN") + kind, planSymbolPicture(kind));
    // Views 1 to 3 get a day and a night version; the BILD pictures below reuse views 4 to 6 by
    // day only.
    for (int v = 1; v <= 3; ++v) {
        addTexture(cat, QStringLiteral("AUSSICHT%1").arg(v), windowView(v, false));
        addTexture(cat, QStringLiteral("AUSSICHT%1NACHT").arg(v), windowView(v, true));
    }
    addTexture(cat, QStringLiteral("HOLZTUER"), surfaceTexture(QStringLiteral("wood:#a77b4f"), QStringLiteral("HOLZTUER")));
    addTexture(cat, QStringLiteral("GLASNISCHE"), surfaceTexture(QStringLiteral("glass:#a9cfc4"), QStringLiteral("GLASNISCHE")));
    addTexture(cat, QStringLiteral("LICHT"), surfaceTexture(QStringLiteral("lacquer:#fff6dc"), QStringLiteral("LICHT"), 64));
    const QStringList motifs = {QStringLiteral("mosaic:#6f9bb8"), QStringLiteral("brick:#b0694a"), QStringLiteral("marble:#d8d2c8")};
    for (int i = 0; i < 3; ++i)
        addTexture(cat, QStringLiteral("MOTIV%1").arg(i + 1), surfaceTexture(motifs[i], QStringLiteral("MOTIV%1").arg(i + 1)));
    for (int i = 1; i <= 3; ++i)
        addTexture(cat, QStringLiteral("BILD%1").arg(i), windowView(i + 3, false));

    cat.thumbs[QStringLiteral("FRAGEZEICHEN")] = encodeJpeg(questionMark(kThumbW));
    // Cursor pictures are stored as BMP, which the checker decodes for exactly these three names.
    for (const QString& c : {QStringLiteral("crPAN"), QStringLiteral("crORBIT"), QStringLiteral("crPAN3D")})
        cat.thumbs[c] = encodeBmp(cursorPicture(c));
    cat.meshes[QStringLiteral("MESH_CameraReset")] = meshes::cameraReset();
    cat.meshes[QStringLiteral("G000")] = meshes::noHandle();

    // the stand-in for an article the catalogue no longer has
    ArticleRecord q;
    q.artnr = q.artnrNeu = QStringLiteral("FRAGEZEICHEN");
    q.kat = QStringLiteral("SONDER");
    q.sortfeld = QStringLiteral("99999");
    q.t1 = QStringLiteral("nicht mehr verfügbar");
    q.t1e = QStringLiteral("no longer available");
    q.typ = QStringLiteral("ARTIKEL");
    q.thumbIdent = QStringLiteral("FRAGEZEICHEN");
    q.map = QStringLiteral("FRAGEZEICHEN");
    q.shape = QStringLiteral("SHAPEFRAGEZEICHEN");
    q.breite = q.tiefe = q.hoehe = 60;
    cat.meshes[q.shape] = meshes::planSymbol(60, 60, 60);
    cat.articles.push_back(q);
    PartRecord p;
    p.artnr = q.artnr;
    p.pos = 1;
    p.child = QStringLiteral("FRAGEZEICHENBOX");
    p.breite = p.tiefe = p.hoehe = 60;
    // matEIGEN makes the checker require a texture named by eigenmat, here FRAGEZEICHEN.
    p.libMaterial = QStringLiteral("matEIGEN");
    p.eigenmat = QStringLiteral("FRAGEZEICHEN");
    cat.meshes[p.child] = meshes::solid(QStringLiteral("FRAGEZEICHEN"), 60, 60, 60);
    cat.parts.push_back(p);
}

// Fixed default settings, one per key. The checker rejects any empty value and requires a texture
// named by the DECKE value plus NACHT, which only exists if the colour table has a ceiling
// numbered DECKE1.
void addVorgabe(Catalogue& cat)
{
    cat.vorgabe = {{QStringLiteral("KATPLANEN"), QStringLiteral("U6065")}, {QStringLiteral("KAT3D"), QStringLiteral("FRONTMelamin")},
                   {QStringLiteral("BODEN"), QStringLiteral("BODEN1")},    {QStringLiteral("WAND"), QStringLiteral("WAND2")},
                   {QStringLiteral("WELE"), QStringLiteral("WFAR001")},    {QStringLiteral("DECKE"), QStringLiteral("DECKE1")},
                   {QStringLiteral("FRONT"), QStringLiteral("FME01")},     {QStringLiteral("FRONT2"), QStringLiteral("FEH01")},
                   {QStringLiteral("SOCKEL"), QStringLiteral("SO02")},     {QStringLiteral("APL"), QStringLiteral("AP02")},
                   {QStringLiteral("KORPUS"), QStringLiteral("KO01")},     {QStringLiteral("REGAL"), QStringLiteral("RE03")},
                   {QStringLiteral("NISCHE"), QStringLiteral("NI08")},     {QStringLiteral("LH"), QStringLiteral("LH01")},
                   {QStringLiteral("DEKOFARBE"), QStringLiteral("DK02")},  {QStringLiteral("FLIESE"), QStringLiteral("FL01")},
                   {QStringLiteral("GRIFF"), QStringLiteral("G200")}};
}

} // namespace duxo::tools
