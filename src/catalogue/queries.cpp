/*
 * Builds the QuerySpec values the datasets run. The fixed specs name a table and an order. The
 * run-time specs carry their values only as bound parameters, never as text in the statement. Each
 * function returns a fresh spec and none of them touches the database. The two match-code searches
 * share one helper that joins one LIKE term per field with OR, and every term reads the same first
 * parameter.
 */
#include "queries.h"

#include "like.h"

namespace duxo::catalogue {

namespace {

// Jet's "SORTFELD + ARTNRNEU" concatenates, and a NULL part makes the key NULL, which sorts first. Those
// rows still come first here, but ordered by what they have instead of in no particular order.
const QString kSortfeldArtnrneu = QStringLiteral(
    "(SORTFELD || ARTNRNEU) IS NOT NULL, COALESCE(SORTFELD, '') || COALESCE(ARTNRNEU, '')");

// Every term refers to ?1, so the one bound pattern serves all fields. ESCAPE '\\' makes a
// backslash-escaped '%' or '_' in the pattern match itself rather than act as a wildcard.
QuerySpec matchCode(const QStringList& fields, const QString& text)
{
    QStringList terms;
    for (const QString& field : fields)
        terms << field + QStringLiteral(" LIKE ?1 ESCAPE '\\'");
    // For the fields T1 and ARTNR the condition reads "T1 LIKE ?1 ESCAPE '\\' OR ARTNR LIKE ?1
    // ESCAPE '\\'", the pattern from containsPattern is its only parameter, and matches come in
    // ARTNRNEU order.
    return {QStringLiteral("ALIST"), terms.join(QStringLiteral(" OR ")), {containsPattern(text)},
            QStringLiteral("ARTNRNEU")};
}

} // namespace

// Empty condition, parameters and order: the whole table in stored order.
QuerySpec queryTHUMBSpec() { return {QStringLiteral("THUMB"), {}, {}, {}}; }
QuerySpec queryVORGABESpec() { return {QStringLiteral("VORGABE"), {}, {}, {}}; }
QuerySpec queryTEXTURESpec() { return {QStringLiteral("TEXTURE"), {}, {}, QStringLiteral("IDENT")}; }
QuerySpec queryMESHSpec() { return {QStringLiteral("MESH"), {}, {}, QStringLiteral("IDENT")}; }

QuerySpec queryGRIFFSpec()
{
    return {QStringLiteral("ALIST"), QStringLiteral("TYP = 'GRIFF'"), {}, QStringLiteral("ARTNR")};
}

QuerySpec queryALLEARTIKELSpec() { return {QStringLiteral("ALIST"), {}, {}, QStringLiteral("ARTNR")}; }
QuerySpec queryPLISTALLESpec() { return {QStringLiteral("PLIST"), {}, {}, QStringLiteral("ARTNR")}; }
QuerySpec queryFRONTSpec() { return {QStringLiteral("FRONT"), {}, {}, QStringLiteral("ARTNR")}; }
// The same NULL-first ordering as categoryQuery, over all of ALIST.
QuerySpec queryALISTSpec() { return {QStringLiteral("ALIST"), {}, {}, kSortfeldArtnrneu}; }
QuerySpec queryPLISTSpec() { return {QStringLiteral("PLIST"), {}, {}, QStringLiteral("ARTNR")}; }

QuerySpec categoryQuery(const QString& code)
{
    // The category code is the single bound parameter, never pasted into the SQL.
    return {QStringLiteral("ALIST"), QStringLiteral("KAT = ?"), {code}, kSortfeldArtnrneu};
}

QuerySpec frontCategoryQuery(const QString& code)
{
    return {QStringLiteral("ALIST"), QStringLiteral("KAT = ?"), {code}, QStringLiteral("SORTFELD")};
}

QuerySpec partsListQuery(const QString& artnr)
{
    return {QStringLiteral("PLIST"), QStringLiteral("ARTNR = ?"), {artnr}, QStringLiteral("POS")};
}

QuerySpec matchCodeQueryDE(const QString& text)
{
    return matchCode({QStringLiteral("T1"), QStringLiteral("ARTNR"), QStringLiteral("ARTNRNEU"),
                      QStringLiteral("T2")},
                     text);
}

QuerySpec matchCodeQueryEN(const QString& text)
{
    return matchCode({QStringLiteral("T1E"), QStringLiteral("ARTNRNEU"), QStringLiteral("T2E")}, text);
}

} // namespace duxo::catalogue
