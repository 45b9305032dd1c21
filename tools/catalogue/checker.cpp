/*
 * Opens a catalogue database read-only and collects every inconsistency it finds into a
 * CheckReport rather than stopping at the first one. checkCatalogue runs the header and schema
 * checks first. It then reads the mesh, texture, thumbnail and front identifiers into sets, and
 * only after that walks the article, parts, tree and default-setting tables. The later queries
 * look names up in those sets, so the queries must keep this order. The Db wrapper hands each
 * result row to a callback as a list of byte arrays, and writeContactSheet uses the same wrapper
 * to paint a grid of pictures into a PNG.
 */
#include "checker.h"

#include <catalogue/blobs.h>
#include <catalogue/schema.h>
#include <engine/mesh3ds.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <map>
#include <set>
#include <sqlite3.h>

namespace duxo::tools {

namespace {

// Owns one read-only SQLite connection; copying is deleted so that only this object's destructor
// closes the handle.
class Db {
public:
    explicit Db(const QString& path)
    {
        // Read-only opening never creates a file, so a missing path fails here; the handle SQLite
        // may still allocate is closed and m_db is left null, which ok() reports as false.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // Closing a null handle is a no-op in SQLite, so a failed open needs no special case here.
    ~Db() { sqlite3_close(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    bool ok() const { return m_db != nullptr; }

    // Rows of a query as texts (blobs as raw bytes in a QByteArray column list).
    template <typename F>
    bool rows(const char* sql, F&& each) const
    {
        sqlite3_stmt* s = nullptr;
        // Returns false only when the statement cannot be prepared, for example for a missing
        // table. A query that prepares but yields no rows returns true without ever calling each,
        // so absent data later shows up as "missing" problems rather than as an error.
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            return false;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<QByteArray> cols;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // SQLite turns integers and reals into their decimal text when asked for a blob,
                // so numeric columns arrive as text such as "42". A NULL gives a null pointer with
                // zero bytes, which makes an empty QByteArray.
                const void* p = sqlite3_column_blob(s, i);
                cols.emplace_back(static_cast<const char*>(p), sqlite3_column_bytes(s, i));
            }
            each(cols);
        }
        sqlite3_finalize(s);
        return true;
    }

private:
    sqlite3* m_db = nullptr;
};

QString str(const QByteArray& b) { return QString::fromUtf8(b); }

// No article is larger than a room can be (centimetres).
constexpr double kMaxArticleSize = 10000.0;

// The planner refuses a file without its application id and version.
void checkMarks(const Db& db, CheckReport& r)
{
    const auto pragma = [&db](const char* sql) {
        qlonglong value = -1;
        db.rows(sql, [&value](const auto& c) { value = str(c[0]).toLongLong(); });
        return value;
    };
    const qlonglong id = pragma("PRAGMA application_id");
    if (id != catalogue::kCatalogueApplicationId)
        r.problems << QStringLiteral("application id %1 is not the catalogue's %2").arg(id).arg(catalogue::kCatalogueApplicationId);
    const qlonglong version = pragma("PRAGMA user_version");
    if (version != catalogue::kSchemaVersion)
        r.problems << QStringLiteral("version %1 is not the planner's %2").arg(version).arg(catalogue::kSchemaVersion);
}

// Every table and column the planner reads or writes: those its own schema creates.
void checkSchema(const Db& db, CheckReport& r)
{
    // Only statements of exactly the form "CREATE TABLE name (...)" are checked; other statements
    // fail the anchored match and are skipped.
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"));
    for (const QString& statement : catalogue::schemaStatements()) {
        const QRegularExpressionMatch m = createTable.match(statement);
        if (!m.hasMatch())
            continue;
        const QString table = m.captured(1);
        std::set<QString> present;
        db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8().constData(),
                [&present](const auto& c) { present.insert(str(c[1]).remove(QLatin1Char('"'))); });
        if (present.empty()) {
            r.problems << QStringLiteral("table %1 missing").arg(table);
            continue;
        }
        // Each comma-separated definition contributes its first word, with quotes removed, as the
        // column name; for example "\"3DS\" BLOB" gives 3DS.
        for (const QString& definition : m.captured(2).split(QLatin1Char(','))) {
            const QString column = definition.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
            if (!present.count(column))
                r.problems << QStringLiteral("column %1.%2 missing").arg(table, column);
        }
    }
}

} // namespace

QString CheckReport::summary() const
{
    return QStringLiteral("articles %1, parts %2, meshes %3, textures %4, thumbnails %5, bytes %6, problems %7")
        .arg(articles).arg(parts).arg(meshes).arg(textures).arg(thumbs).arg(bytes).arg(problems.size());
}

// Every check appends to r.problems and carries on, so one run lists all problems. articles and
// parts count rows, while meshes, textures and thumbs count distinct identifiers.
CheckReport checkCatalogue(const QString& path)
{
    CheckReport r;
    Db db(path);
    // An unopenable path ends the check at once with a single problem and all counts left at zero.
    if (!db.ok() || !QFileInfo::exists(path)) {
        r.problems << QStringLiteral("cannot open %1").arg(path);
        return r;
    }
    r.bytes = QFileInfo(path).size();
    checkMarks(db, r);
    checkSchema(db, r);
    // These sets are filled before anything else because the article, parts and fixed-name checks
    // below test references against them.
    std::set<QString> meshes, textures, thumbs, fronts;
    db.rows("SELECT IDENT, \"3DS\" FROM MESH", [&](const auto& c) {
        meshes.insert(str(c[0]));
        if (!engine::read3ds(c[1]))
            r.problems << QStringLiteral("mesh %1 does not parse").arg(str(c[0]));
    });
    db.rows("SELECT IDENT, JPG FROM TEXTURE", [&](const auto& c) {
        textures.insert(str(c[0]));
        QString error;
        if (!catalogue::decodeJpeg(c[1], &error))
            r.problems << QStringLiteral("texture %1 does not decode: %2").arg(str(c[0]), error);
    });
    // Thumbnails are JPEGs, the three cursor pictures Windows bitmaps.
    static const QStringList cursors{QStringLiteral("crPAN"), QStringLiteral("crORBIT"), QStringLiteral("crPAN3D")};
    db.rows("SELECT IDENT, THUMB FROM THUMB", [&](const auto& c) {
        thumbs.insert(str(c[0]));
        QString error;
        // Identifiers equal to a cursor name are decoded as BMP and all others as JPEG, matching
        // how addFixedItems encodes them.
        const bool cursor = cursors.contains(str(c[0]));
        if (!(cursor ? catalogue::decodeBmp(c[1], &error) : catalogue::decodeJpeg(c[1], &error)))
            r.problems << QStringLiteral("thumbnail %1 does not decode: %2").arg(str(c[0]), error);
    });
    db.rows("SELECT ARTNR FROM FRONT", [&](const auto& c) { fronts.insert(str(c[0])); });
    r.meshes = qint64(meshes.size());
    r.textures = qint64(textures.size());
    r.thumbs = qint64(thumbs.size());
    // Appends "<what> <ident> missing" when ident is not in the set; an empty identifier is looked
    // up like any other.
    auto need = [&](const std::set<QString>& in, const QString& ident, const QString& what) {
        if (!in.count(ident))
            r.problems << QStringLiteral("%1 %2 missing").arg(what, ident);
    };
    // ident accepts C-style names such as F_TU60; artnr accepts one or more ASCII letters and
    // digits only.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$")), artnr(QStringLiteral("^[A-Za-z0-9]+$"));

    std::set<QString> kats, artnrs, handleNrs;
    std::map<QString, QString> typOf;
    // This query must run before the parts query, because PLIST rows are checked against artnrs
    // and against every handle number collected here.
    db.rows("SELECT ARTNR, ARTNRNEU, KAT, TYP, THUMBIDENT, MAP, SHAPE, EIGENMAT, MAT FROM ALIST", [&](const auto& c) {
        ++r.articles;
        const QString nr = str(c[0]), typ = str(c[3]);
        if (!artnr.match(nr).hasMatch() || !artnr.match(str(c[1])).hasMatch())
            r.problems << QStringLiteral("article number %1 / %2 is not letters and digits").arg(nr, str(c[1]));
        if (!artnrs.insert(nr).second)
            r.problems << QStringLiteral("article number %1 twice").arg(nr);
        kats.insert(str(c[2]));
        typOf[nr] = typ;
        need(thumbs, str(c[4]), QStringLiteral("thumbnail"));
        need(textures, str(c[5]), QStringLiteral("texture"));
        // Colour items (FRONT, FARBE, GRIFF) must keep ARTNRNEU equal to ARTNR and need no
        // plan-symbol mesh; every other type needs its SHAPE mesh.
        const bool colour = typ == QLatin1String("FRONT") || typ == QLatin1String("FARBE") || typ == QLatin1String("GRIFF");
        if (colour && nr != str(c[1]))
            r.problems << QStringLiteral("colour item %1 has another ARTNRNEU").arg(nr);
        if (!colour)
            need(meshes, str(c[6]), QStringLiteral("plan symbol mesh"));
        if (typ == QLatin1String("FRONT"))
            need(fronts, nr, QStringLiteral("FRONT record"));
        if (typ == QLatin1String("GRIFF")) {
            handleNrs.insert(nr);
            if (nr.size() > 5)
                r.problems << QStringLiteral("handle %1 longer than 5").arg(nr);
            // A handle whose MAT contains EIGEN must find its own texture under the name in
            // EIGENMAT.
            if (str(c[8]).contains(QLatin1String("EIGEN")))
                need(textures, str(c[7]), QStringLiteral("handle texture"));
        }
    });
    // Sizes are numbers a room can hold: the planner scales meshes and places articles by them.
    db.rows("SELECT ARTNR, typeof(BREITE), BREITE, typeof(TIEFE), TIEFE, typeof(HOEHE), HOEHE FROM ALIST", [&](const auto& c) {
        const char* fields[] = {"BREITE", "TIEFE", "HOEHE"};
        for (int i = 0; i < 3; ++i) {
            // typeof is read alongside each value so that text which merely looks numeric is still
            // rejected. For example, BREITE stored as the text "60" fails, integer 60 passes, and
            // NULL is skipped.
            const QByteArray type = c[std::size_t(1 + 2 * i)];
            if (type == "null")
                continue;
            bool number = type == "integer" || type == "real";
            const double value = c[std::size_t(2 + 2 * i)].toDouble(&number);
            // Accepted values lie from 0 to kMaxArticleSize inclusive, so 10000 passes and 10000.5
            // does not; the offending text is cut to 20 characters in the message.
            if (!(type == "integer" || type == "real") || !number || !(value >= 0.0 && value <= kMaxArticleSize))
                r.problems << QStringLiteral("article %1: %2 = \"%3\" is no size from 0 to %4 cm")
                                  .arg(str(c[0]), QLatin1StringView(fields[i]), str(c[std::size_t(2 + 2 * i)]).left(20))
                                  .arg(kMaxArticleSize);
        }
    });
    std::set<QString> withParts;
    // The first listed name contained in a part name decides the slot.
    static const QStringList slotNames = {QStringLiteral("GRIFFLADE"), QStringLiteral("GRIFFULINKS"), QStringLiteral("GRIFFURECHTS"),
                                      QStringLiteral("GRIFFOLINKS"), QStringLiteral("GRIFFORECHTS"),
                                      QStringLiteral("GRIFFUSENKRECHT"), QStringLiteral("GRIFFOSENKRECHT")};
    db.rows("SELECT ARTNR, CHILD, SH, SV, LibMaterialName, EIGENMAT FROM PLIST", [&](const auto& c) {
        ++r.parts;
        const QString nr = str(c[0]), child = str(c[1]), mat = str(c[4]);
        withParts.insert(nr);
        if (!artnrs.count(nr))
            r.problems << QStringLiteral("parts of unknown article %1").arg(nr);
        if (!ident.match(child).hasMatch())
            r.problems << QStringLiteral("part name %1 of %2 is not an identifier").arg(child, nr);
        if (mat.startsWith(QLatin1String("matEIGEN")))
            need(textures, str(c[5]), QStringLiteral("own texture"));
        // A part whose name contains GRIFF is a handle slot. The slot picks the size column (SH
        // for GRIFFLADE, SV otherwise), and every handle article must have a mesh for that slot.
        // Example: a part "XGRIFFULINKS" with SV "45" requires "G510ULINKS" and, because G510 is a
        // sized handle, also "G510ULINKS_45".
        if (child.contains(QLatin1String("GRIFF"))) {
            const QString slot = [&] {
                for (const QString& s : slotNames)
                    if (child.contains(s))
                        return s;
                return QString();
            }();
            const QString size = slot == QLatin1String("GRIFFLADE") ? str(c[2]) : str(c[3]);
            if (slot.isEmpty() || size.size() < 2) {
                r.problems << QStringLiteral("handle slot %1 of %2 without slot or size code").arg(child, nr);
                // Returning here skips the ordinary part-mesh check below, since a handle slot has
                // no mesh of its own name.
                return;
            }
            // mid(5) drops "GRIFF", so GRIFFULINKS gives the suffix ULINKS, while GRIFFLADE uses
            // the bare handle mesh.
            const QString suffix = slot.mid(5) == QLatin1String("LADE") ? QString() : slot.mid(5);
            for (const QString& h : handleNrs) {
                need(meshes, h + suffix, QStringLiteral("handle mesh"));
                if (h == QLatin1String("G510") || h == QLatin1String("G570") || h == QLatin1String("G590"))
                    need(meshes, h + suffix + QStringLiteral("_") + size.left(2), QStringLiteral("handle mesh"));
            }
            return;
        }
        need(meshes, child, QStringLiteral("part mesh"));
        // Door parts starting with F_TU also need the plan, article and upper-article core meshes
        // named after them.
        if (child.startsWith(QLatin1String("F_TU")))
            for (const QString& core : {QStringLiteral("_PLAN"), QStringLiteral("_ART"), QStringLiteral("_ART_OBEN")})
                need(meshes, child + core, QStringLiteral("front core mesh"));
    });
    db.rows("SELECT CORE FROM FRONT", [&](const auto& c) {
        if (str(c[0]).isEmpty())
            r.problems << QStringLiteral("front without core");
    });
    // typOf comes from ALIST and withParts from PLIST, so this check has to follow both queries;
    // only colour items may lack a parts list.
    for (const auto& [nr, typ] : typOf)
        if (typ != QLatin1String("FRONT") && typ != QLatin1String("FARBE") && typ != QLatin1String("GRIFF") && !withParts.count(nr))
            r.problems << QStringLiteral("article %1 has no parts list").arg(nr);
    db.rows("SELECT TEXT FROM TREE", [&](const auto& c) {
        const QString text = str(c[0]);
        // Only texts beginning with '>' name a category. Everything after the first comma is the
        // code, and it must occur as the KAT of some article; RAUMMASSE is exempt.
        if (!text.startsWith(QLatin1Char('>')))
            return;
        const QString code = text.section(QLatin1Char(','), 1);
        if (code != QLatin1String("RAUMMASSE") && !kats.count(code))
            r.problems << QStringLiteral("category %1 has no records").arg(code);
    });
    // Two siblings of one caption cannot be told apart in the tree (in either language).
    std::map<QString, std::vector<std::set<QString>>> siblings;
    db.rows("SELECT TREENAME, NR, DEPTH, TEXT FROM TREE ORDER BY TREENAME, NR", [&](const auto& c) {
        // levels holds one caption set per depth along the current path. Resizing to depth+1 drops
        // the deeper sets, so each new parent starts with an empty set for its children. With
        // depths 0,1,1,0,1, the two depth-1 nodes under the first root share a set, and the last
        // node starts a fresh one. The query's ORDER BY NR is what makes this walk valid.
        std::vector<std::set<QString>>& levels = siblings[str(c[0])];
        const int depth = str(c[2]).toInt();
        // A node more than one level below the last one seen is skipped.
        if (depth < 0 || depth > int(levels.size()))
            return;
        levels.resize(std::size_t(depth) + 1);
        // The text before the first ';' is split at the first ':' into a German and an English
        // caption. Without a colon, left(-1) and mid(0) both give the whole text, so both
        // languages compare the same string.
        const QString text = str(c[3]).section(QLatin1Char(';'), 0, 0);
        const int colon = text.indexOf(QLatin1Char(':'));
        for (const QString& caption : {QStringLiteral("de ") + text.left(colon), QStringLiteral("en ") + text.mid(colon + 1)}) {
            if (!levels.back().insert(caption).second)
                r.problems << QStringLiteral("tree %1 node %2: a sibling has the caption \"%3\"").arg(str(c[0]), str(c[1]), caption.mid(3));
        }
    });
    // Names the planner looks up directly rather than through any article; each must exist
    // regardless of the article data.
    const char* fixedTextures[] = {"RASTER", "EDELSTAHL", "EDELSTAHLREF", "EDELSTAHLWEICH", "M795", "M796",
                                   "EDELSTAHLREFWEICH", "ALU", "CHROMREF", "SCHWARZCHROMREF", "FRONTREF", "FRONTREFDUNKEL",
                                   "GLASREF", "GLASREFHIGH", "CameraReset", "emitterSPOT", "emitterCAM3D", "emitterSUNSPOT",
                                   "FRAGEZEICHEN", "DUXOLOGOSOLO", "groupcenter"};
    for (const char* t : fixedTextures)
        need(textures, QString::fromLatin1(t), QStringLiteral("fixed texture"));
    for (const char* t : {"FRAGEZEICHEN", "crPAN", "crORBIT", "crPAN3D"})
        need(thumbs, QString::fromLatin1(t), QStringLiteral("fixed thumbnail"));
    for (const char* m : {"MESH_CameraReset", "G000"})
        need(meshes, QString::fromLatin1(m), QStringLiteral("fixed mesh"));
    db.rows("SELECT * FROM VORGABE", [&](const auto& c) {
        // A NULL or empty value counts as one problem per column it occurs in.
        for (const QByteArray& v : c)
            if (v.isEmpty())
                r.problems << QStringLiteral("empty default setting");
    });
    // The ceiling default names a texture that must also exist with NACHT appended, as
    // addColourItems produces for ceiling colours.
    db.rows("SELECT DECKE FROM VORGABE", [&](const auto& c) { need(textures, str(c[0]) + QStringLiteral("NACHT"), QStringLiteral("night ceiling")); });
    if (!artnrs.count(QStringLiteral("FRAGEZEICHEN")))
        r.problems << QStringLiteral("placeholder article FRAGEZEICHEN missing");
    return r;
}

bool writeContactSheet(const QString& catalogue, const QString& png, QString* error)
{
    Db db(catalogue);
    if (!db.ok()) {
        *error = QStringLiteral("cannot open %1").arg(catalogue);
        return false;
    }
    std::vector<QImage> pictures;
    // Only identifiers starting with TH, the article thumbnails built from colourRecord, are
    // sampled; SQLite's LIKE ignores ASCII case.
    db.rows("SELECT THUMB FROM THUMB WHERE IDENT LIKE 'TH%' ORDER BY IDENT", [&](const auto& c) {
        pictures.push_back(QImage::fromData(c[0]));
    });
    std::vector<QImage> sample;
    // With 300 thumbnails the step is 3, and indices 0, 3, …, 285 give exactly 96 pictures; with
    // fewer than 96 thumbnails every one is used.
    const size_t step = std::max<size_t>(1, pictures.size() / 96);
    for (size_t i = 0; i < pictures.size() && sample.size() < 96; i += step)
        sample.push_back(pictures[i]);
    db.rows("SELECT JPG FROM TEXTURE ORDER BY IDENT", [&](const auto& c) {
        static int n = 0;
        // Every sixth texture, scaled to thumbnail size, is appended until the sample reaches 144
        // pictures, which is twelve full rows.
        if (n++ % 6 == 0 && sample.size() < 144)
            sample.push_back(QImage::fromData(c[0]).scaled(70, 74));
    });
    // Each 74 by 78 cell leaves a 2-pixel margin around a 70 by 74 picture. Rows round up, so 100
    // pictures need 9 rows, 702 pixels high.
    const int cols = 12, cw = 74, ch = 78;
    QImage sheet(cols * cw, int((sample.size() + cols - 1) / cols) * ch, QImage::Format_RGB32);
    sheet.fill(QColor(81, 81, 81));
    QPainter p(&sheet);
    for (size_t i = 0; i < sample.size(); ++i)
        p.drawImage(int(i % cols) * cw + 2, int(i / cols) * ch + 2, sample[i]);
    p.end();
    if (!sheet.save(png)) {
        *error = QStringLiteral("cannot write %1").arg(png);
        return false;
    }
    return true;
}

} // namespace duxo::tools
