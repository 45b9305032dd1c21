#include "schema.h"

namespace duxo::catalogue {

namespace {

QStringList buildStatements()
{
    QStringList s;
    s << QStringLiteral(
        "CREATE TABLE ALIST ("
        "ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD TEXT, "
        "T1 TEXT, T2 TEXT, T1E TEXT, T2E TEXT, KZ TEXT, TYP TEXT, "
        "THUMBIDENT TEXT, MAP TEXT, SHAPE TEXT, "
        "BREITE REAL, TIEFE REAL, HOEHE REAL, ABSTANDBODEN REAL, ANSCHLAG INTEGER, "
        "UHL TEXT, UHR TEXT, UHM TEXT, MAT TEXT, EIGENMAT TEXT, PHINWEIS TEXT, PHINWEISE TEXT)");
    s << QStringLiteral(
        "CREATE TABLE PLIST ("
        "ARTNR TEXT, POS INTEGER, CHILD TEXT, SH TEXT, SV TEXT, "
        "X REAL, Y REAL, Z REAL, BREITE REAL, TIEFE REAL, HOEHE REAL, ROT REAL, TURN REAL, "
        "LibMaterialName TEXT, EIGENMAT TEXT)");
    s << QStringLiteral("CREATE TABLE THUMB (IDENT TEXT, THUMB BLOB)");
    s << QStringLiteral("CREATE TABLE TEXTURE (IDENT TEXT, JPG BLOB)");
    // The column name 3DS begins with a digit, so it has to be double-quoted to be a valid SQL
    // identifier.
    s << QStringLiteral("CREATE TABLE MESH (IDENT TEXT, \"3DS\" BLOB)");
    s << QStringLiteral("CREATE TABLE FRONT (ARTNR TEXT, CORE TEXT, FRONTTYP TEXT)");
    s << QStringLiteral(
        "CREATE TABLE VORGABE ("
        "KATPLANEN TEXT, KAT3D TEXT, BODEN TEXT, WAND TEXT, WELE TEXT, DECKE TEXT, "
        "FRONT TEXT, FRONT2 TEXT, SOCKEL TEXT, APL TEXT, KORPUS TEXT, REGAL TEXT, NISCHE TEXT, "
        "LH TEXT, DEKOFARBE TEXT, FLIESE TEXT, GRIFF TEXT)");
    // In SQLite a column with no declared type has no affinity, so each value is kept with the
    // storage class it was bound with.
    s << QStringLiteral(
        "CREATE TABLE POS ("
        "POS INTEGER, IDENT TEXT, ARTNR TEXT, ARTNRNEU TEXT, "
        "BREITE REAL, HOEHE REAL, TIEFE REAL, ANSCHLAG, FRONTNR INTEGER, "
        "SOCKELHINTEN REAL, SOCKELLINKS REAL, SOCKELRECHTS REAL, "
        "APLLINKS REAL, APLRECHTS REAL, APLHINTEN REAL, SOCKEL INTEGER, APL INTEGER, "
        "X REAL, Y REAL, Z REAL, WINKEL REAL, PITCHANGLE REAL)");
    // SQLite matches column names without case, so the mixed-case camera and fixture columns can
    // be named in any case in statements.
    s << QStringLiteral(
        "CREATE TABLE KOPF ("
        "VERSION TEXT, SORTIMENT TEXT, RAUMBREITE REAL, RAUMTIEFE REAL, RAUMHOEHE REAL, "
        "FRONT TEXT, FRONT2 TEXT, APL TEXT, KORPUS TEXT, SOCKEL TEXT, REGAL TEXT, NISCHE TEXT, "
        "LH TEXT, FLIESE TEXT, DEKOFARBE TEXT, GRIFF TEXT, "
        "BODEN TEXT, WAND TEXT, WELE TEXT, DECKE TEXT, "
        "cam1Y REAL, cam1Z REAL, cubeRAUMFIX1X REAL, cubeRAUMFIX1Y REAL, cubeRAUMFIX1Z REAL, "
        "cubeRAUMFIX1TURN REAL, "
        "cam2Y REAL, cam2Z REAL, cubeRAUMFIX2X REAL, cubeRAUMFIX2Y REAL, cubeRAUMFIX2Z REAL, "
        "cubeRAUMFIX2TURN REAL, "
        "cam3Y REAL, cam3Z REAL, cubeRAUMFIX3X REAL, cubeRAUMFIX3Y REAL, cubeRAUMFIX3Z REAL, "
        "cubeRAUMFIX3TURN REAL, "
        "sphereSONNEX REAL, sphereSONNEZ REAL)");
    // The two catalogue trees as defined: NR is a node's index in tree order, DEPTH its level (0 = top).
    s << QStringLiteral("CREATE TABLE TREE (TREENAME TEXT, NR INTEGER, DEPTH INTEGER, TEXT TEXT)");

    // The indexes cover the columns filtered on or looked up by key, such as ALIST.KAT for
    // categoryQuery, PLIST.ARTNR for partsListQuery, and IDENT in the picture and mesh tables.
    s << QStringLiteral("CREATE INDEX ALIST_ARTNR ON ALIST (ARTNR)");
    s << QStringLiteral("CREATE INDEX ALIST_ARTNRNEU ON ALIST (ARTNRNEU)");
    s << QStringLiteral("CREATE INDEX ALIST_KAT ON ALIST (KAT)");
    s << QStringLiteral("CREATE INDEX PLIST_ARTNR ON PLIST (ARTNR)");
    s << QStringLiteral("CREATE INDEX THUMB_IDENT ON THUMB (IDENT)");
    s << QStringLiteral("CREATE INDEX TEXTURE_IDENT ON TEXTURE (IDENT)");
    s << QStringLiteral("CREATE INDEX MESH_IDENT ON MESH (IDENT)");
    s << QStringLiteral("CREATE INDEX FRONT_ARTNR ON FRONT (ARTNR)");
    s << QStringLiteral("CREATE INDEX POS_IDENT ON POS (IDENT)");

    // QString::arg writes each constant into the statement text as a decimal number.
    s << QStringLiteral("PRAGMA application_id = %1").arg(kCatalogueApplicationId);
    s << QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion);
    return s;
}

} // namespace

const QStringList& schemaStatements()
{
    // A function-local static is initialised exactly once, thread-safely since C++11, so every
    // call returns a reference to the same list.
    static const QStringList statements = buildStatements();
    return statements;
}

} // namespace duxo::catalogue
