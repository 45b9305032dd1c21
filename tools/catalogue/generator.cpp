/*
 * Builds an in-memory Catalogue from the data folder and writes it out as a new SQLite file.
 * buildCatalogue reads the two indented tree files first. It then fills the standard meshes, the
 * articles for each distinct plan-tree code, colour items, handles, fixed items and defaults, and
 * renders thumbnails last. writeCatalogue deletes any old file, turns journaling off and runs the
 * schema and every insert between BEGIN and COMMIT. COMMIT runs only when every earlier step
 * succeeded. The Statement wrapper prepares an insert once and resets it after each step, so one
 * statement is rebound row after row.
 */
#include "generator.h"

#include "articlebuilder.h"
#include "colouritems.h"
#include "imagecodec.h"
#include "partmeshes.h"
#include "roletable.h"
#include "thumbnails.h"

#include <catalogue/schema.h>
#include <engine/mesh3ds.h>

#include <QFile>
#include <QTextStream>

#include <set>
#include <sqlite3.h>

namespace duxo::tools {

// Nodes are appended to whatever *nodes already holds, and the indentation check compares against
// its last element, so callers pass an empty vector per file. Lines that are blank or only
// whitespace are skipped but still counted, so error positions match the file.
bool readTree(const QString& path, std::vector<TreeNode>* nodes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty())
            continue;
        int blanks = 0;
        while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
            ++blanks;
        const int depth = blanks / 2;
        // Depth is the leading blanks halved, and a node may go at most one level deeper than the
        // one before. Example: after a node at depth 0, four blanks give depth 2 and are rejected,
        // three blanks are odd and rejected, and zero or two blanks pass. The very first node must
        // have no indentation.
        if (blanks % 2 || (nodes->empty() ? depth != 0 : depth > nodes->back().depth + 1)) {
            *error = QStringLiteral("%1:%2: bad indentation").arg(path).arg(lineNo);
            return false;
        }
        // Only the leading blanks are cut off; trailing text is kept as read.
        nodes->push_back({depth, line.mid(blanks)});
    }
    return true;
}

namespace {

// Assigns generated geometry to fixed mesh names, overwriting anything already stored under them.
void addStandardMeshes(Catalogue& cat)
{
    using meshes::FrontStyle;
    cat.meshes[QStringLiteral("K_KORPUS")] = meshes::carcase();
    for (const QString& n : {QStringLiteral("K_BODEN"), QStringLiteral("K_PLATTE"), QStringLiteral("K_GLASFUELLUNG")})
        cat.meshes[n] = meshes::board();
    cat.meshes[QStringLiteral("A_APL")] = meshes::worktop();
    cat.meshes[QStringLiteral("S_SOCKEL")] = meshes::plinth();
    for (const QString& n : {QStringLiteral("WELEBOX"), QStringLiteral("FLIESENBOX"), QStringLiteral("NISCHENBOX")})
        cat.meshes[n] = meshes::scaledBox();
    // every front part per front core: flat, framed (real wood) and the handle-less grip recess
    for (const QString& n : {QStringLiteral("F_TUTUER"), QStringLiteral("F_TULADE"), QStringLiteral("F_TUKLAPPE"),
                             QStringLiteral("F_TUBLENDE"), QStringLiteral("F_TURUECKEN"), QStringLiteral("F_TUGLAS")}) {
        const bool glazed = n == QLatin1String("F_TUGLAS");
        // Only door, drawer and flap cores get grip-recess variants; blind and back panels fall
        // back to a plain front, and the glass core stays glazed in every variant. Example:
        // F_TULADE gets GripRecessTop for _ART and GripRecessBottom for _ART_OBEN, while
        // F_TUBLENDE gets Plain for both.
        const bool recess = n != QLatin1String("F_TUBLENDE") && n != QLatin1String("F_TURUECKEN") && !glazed;
        cat.meshes[n] = meshes::front(glazed ? FrontStyle::Glazed : FrontStyle::Plain);
        // Copies the flat mesh just assigned, so it must stay after the line above.
        cat.meshes[n + QStringLiteral("_PLAN")] = cat.meshes[n];
        cat.meshes[n + QStringLiteral("_RAHMEN")] = meshes::front(glazed ? FrontStyle::Glazed : FrontStyle::Framed);
        cat.meshes[n + QStringLiteral("_ART")] = meshes::front(glazed ? FrontStyle::Glazed
                                                                   : recess ? FrontStyle::GripRecessTop : FrontStyle::Plain);
        cat.meshes[n + QStringLiteral("_ART_OBEN")] = meshes::front(glazed ? FrontStyle::Glazed
                                                                   : recess ? FrontStyle::GripRecessBottom : FrontStyle::Plain);
    }
}

// Groups the parts by article number once, so each thumbnail gets its article's parts without
// rescanning the whole list.
void addArticleThumbnails(Catalogue& cat)
{
    std::map<QString, std::vector<const PartRecord*>> byArticle;
    for (const PartRecord& p : cat.parts)
        byArticle[p.artnr].push_back(&p);
    for (const ArticleRecord& a : cat.articles) {
        // Articles sharing a thumbIdent get only the first article's picture, and idents already
        // present are not redrawn.
        if (cat.thumbs.count(a.thumbIdent))
            continue;
        // An article without parts gets an empty part list here, because operator[] inserts one.
        cat.thumbs[a.thumbIdent] = encodeJpeg(articleThumbnail(cat, a, byArticle[a.artnr], 70, 74));
    }
}

} // namespace

// The order matters: handles need the size codes the builder collected while adding articles, and
// thumbnails need every article and part to exist.
bool buildCatalogue(const QString& dataDir, Catalogue* cat, QString* error)
{
    if (!readTree(dataDir + QStringLiteral("/tree_planen.txt"), &cat->planTree, error)
        || !readTree(dataDir + QStringLiteral("/tree_3d.txt"), &cat->tree3d, error))
        return false;
    addStandardMeshes(*cat);
    ArticleBuilder builder(*cat);
    // A code that appears on several tree nodes is built only once; nodes with no code are
    // skipped.
    std::set<QString> done;
    for (const TreeNode& n : cat->planTree) {
        const QString code = n.code();
        if (code.isEmpty() || !done.insert(code).second)
            continue;
        if (isRangeCode(code))
            addRangeUnits(builder, code);
        else
            addRoomItems(builder, code);
    }
    if (!addColourItems(*cat, dataDir, error) || !addHandles(*cat, dataDir, builder.handleSizeCodes(), error))
        return false;
    addFixedItems(*cat);
    addVorgabe(*cat);
    addArticleThumbnails(*cat);
    return true;
}

namespace {

// Owns one prepared statement. A failed prepare leaves m_stmt null, which ok() reports, and
// sqlite3_finalize accepts a null statement in the destructor.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    // A null QString binds SQL NULL, while an empty but non-null one binds empty text, which is
    // why callers pass values through t() when they want NULL.
    void text(int i, const QString& v)
    {
        if (v.isNull())
            sqlite3_bind_null(m_stmt, i);
        else {
            const QByteArray u = v.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed
            // at the end of this block.
            sqlite3_bind_text(m_stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }
    void real(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void integer(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void blob(int i, const QByteArray& v) { sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }
    // Counts only SQLITE_DONE as success, so a statement that yields rows is reported as a
    // failure.
    bool run()
    {
        const int rc = sqlite3_step(m_stmt);
        // Resetting after every step, including a failed one, lets the next row be bound. Earlier
        // bindings stay until they are overwritten.
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool exec(sqlite3* db, const QString& sql, QString* error)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(sql.left(60), QString::fromUtf8(msg));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool writeRows(sqlite3* db, const Catalogue& cat, QString* error)
{
    Statement alist(db, "INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, SORTFELD, T1, T2, T1E, T2E, KZ, TYP, THUMBIDENT, MAP, "
                        "SHAPE, BREITE, TIEFE, HOEHE, ABSTANDBODEN, ANSCHLAG, UHL, UHR, UHM, MAT, EIGENMAT, PHINWEIS, "
                        "PHINWEISE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Statement plist(db, "INSERT INTO PLIST (ARTNR, POS, CHILD, SH, SV, X, Y, Z, BREITE, TIEFE, HOEHE, ROT, TURN, "
                        "LibMaterialName, EIGENMAT) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Statement thumb(db, "INSERT INTO THUMB (IDENT, THUMB) VALUES (?,?)");
    Statement texture(db, "INSERT INTO TEXTURE (IDENT, JPG) VALUES (?,?)");
    Statement mesh(db, "INSERT INTO MESH (IDENT, \"3DS\") VALUES (?,?)");
    Statement front(db, "INSERT INTO FRONT (ARTNR, CORE, FRONTTYP) VALUES (?,?,?)");
    if (!alist.ok() || !plist.ok() || !thumb.ok() || !texture.ok() || !mesh.ok() || !front.ok()) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    // empty texts are stored as no value, as the planner reads empty fields
    auto t = [](const QString& s) { return s.isEmpty() ? QString() : s; };
    // Once an insert fails, the short-circuit stops every later step, although values are still
    // bound.
    bool ok = true;
    for (const ArticleRecord& a : cat.articles) {
        const QString texts[] = {a.artnr, a.artnrNeu, a.kat, a.sortfeld, a.t1, a.t2, a.t1e, a.t2e, a.kz, a.typ,
                                 a.thumbIdent, a.map, a.shape};
        // Placeholders 1 to 13 take these texts, 14 to 17 the sizes, 18 the hinge side and 19 to
        // 25 the remaining seven texts, for 25 columns in all.
        for (int i = 0; i < 13; ++i)
            alist.text(i + 1, t(texts[i]));
        alist.real(14, a.breite);
        alist.real(15, a.tiefe);
        alist.real(16, a.hoehe);
        alist.real(17, a.abstandBoden);
        alist.integer(18, a.anschlag);
        const QString more[] = {a.uhl, a.uhr, a.uhm, a.mat, a.eigenmat, a.phinweis, a.phinweisE};
        for (int i = 0; i < 7; ++i)
            alist.text(19 + i, t(more[i]));
        ok = ok && alist.run();
    }
    for (const PartRecord& p : cat.parts) {
        // Article number, child and library material are bound as given, so an empty value is
        // stored as empty text, not NULL.
        plist.text(1, p.artnr);
        plist.integer(2, p.pos);
        plist.text(3, p.child);
        plist.text(4, t(p.sh));
        plist.text(5, t(p.sv));
        const double nums[] = {p.x, p.y, p.z, p.breite, p.tiefe, p.hoehe, p.rot, p.turn};
        for (int i = 0; i < 8; ++i)
            plist.real(6 + i, nums[i]);
        plist.text(14, p.libMaterial);
        plist.text(15, t(p.eigenmat));
        ok = ok && plist.run();
    }
    for (const auto& [ident, bytes] : cat.thumbs) {
        thumb.text(1, ident);
        thumb.blob(2, bytes);
        ok = ok && thumb.run();
    }
    for (const auto& [ident, bytes] : cat.textures) {
        texture.text(1, ident);
        texture.blob(2, bytes);
        ok = ok && texture.run();
    }
    for (const auto& [ident, data] : cat.meshes) {
        mesh.text(1, ident);
        // Meshes are turned into 3DS bytes only here, at write time.
        mesh.blob(2, engine::write3ds(data));
        ok = ok && mesh.run();
    }
    for (const FrontRecord& f : cat.fronts) {
        front.text(1, f.artnr);
        front.text(2, f.core);
        front.text(3, f.frontTyp);
        ok = ok && front.run();
    }
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

bool writeTrees(sqlite3* db, const Catalogue& cat, QString* error)
{
    Statement tree(db, "INSERT INTO TREE (TREENAME, NR, DEPTH, TEXT) VALUES (?,?,?,?)");
    bool ok = true;
    // Both trees share one table, told apart by TREENAME. NR restarts at 0 for each tree and keeps
    // file order, so the first node of tvPLANEN and the first node of tv3D both get NR 0.
    for (const auto& [name, nodes] : {std::pair{QStringLiteral("tvPLANEN"), &cat.planTree},
                                      std::pair{QStringLiteral("tv3D"), &cat.tree3d}}) {
        int nr = 0;
        for (const TreeNode& n : *nodes) {
            tree.text(1, name);
            tree.integer(2, nr++);
            tree.integer(3, n.depth);
            tree.text(4, n.text);
            ok = ok && tree.run();
        }
    }
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

// The planning check's roles of the articles the role table knows.
bool writeRoles(sqlite3* db, const Catalogue& cat, QString* error)
{
    // The ROLLE table and its index are created here, after the schema statements; articles whose
    // role is empty get no row.
    if (!exec(db, QStringLiteral("CREATE TABLE ROLLE (ARTNR TEXT, ROLLE TEXT)"), error)
        || !exec(db, QStringLiteral("CREATE INDEX ROLLE_ARTNR ON ROLLE (ARTNR)"), error))
        return false;
    Statement role(db, "INSERT INTO ROLLE (ARTNR, ROLLE) VALUES (?,?)");
    bool ok = true;
    for (const ArticleRecord& a : cat.articles) {
        const QString r = articleRole(a);
        if (r.isEmpty())
            continue;
        role.text(1, a.artnr);
        role.text(2, r);
        ok = ok && role.run();
    }
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

// Writes a single row whose columns are the keys of cat.vorgabe. Both loops walk the same
// container, so placeholder i lines up with field i. Example: two entries A and B give "INSERT
// INTO VORGABE (A,B) VALUES (?,?)". Field names are spliced into the SQL unquoted.
bool writeVorgabe(sqlite3* db, const Catalogue& cat, QString* error)
{
    QStringList fields, marks;
    for (const auto& [field, value] : cat.vorgabe) {
        fields << field;
        marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO VORGABE (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u',')).toUtf8();
    Statement s(db, sql.constData());
    int i = 0;
    for (const auto& [field, value] : cat.vorgabe)
        s.text(++i, value);
    if (!s.run()) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

} // namespace

bool writeCatalogue(const Catalogue& cat, const QString& path, QString* error)
{
    // Removing the old file makes sqlite3_open create a new database instead of adding to existing
    // tables.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        *error = QStringLiteral("cannot create %1").arg(path);
        // sqlite3_open can hand back a handle even when it fails, so it is closed here too.
        sqlite3_close(db);
        return false;
    }
    // With journaling off, no rollback journal is written; all content goes into the single
    // transaction opened here.
    bool ok = exec(db, QStringLiteral("PRAGMA journal_mode=OFF"), error) && exec(db, QStringLiteral("BEGIN"), error);
    for (const QString& statement : catalogue::schemaStatements())
        ok = ok && exec(db, statement, error);
    // Steps run in order and stop at the first failure, leaving that step's message in *error.
    ok = ok && writeRows(db, cat, error) && writeTrees(db, cat, error) && writeRoles(db, cat, error)
         && writeVorgabe(db, cat, error)
         && exec(db, QStringLiteral("COMMIT"), error);
    sqlite3_close(db);
    return ok;
}

} // namespace duxo::tools
