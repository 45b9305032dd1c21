#pragma once

#include <QString>
#include <QVariantList>

namespace duxo::catalogue {

// The catalogue's question mark: the placeholder article (its ARTNRNEU) and the picture (its texture and
// thumbnail IDENT) that stand in for whatever the catalogue no longer has.
inline const QString kFRAGEZEICHEN = QStringLiteral("FRAGEZEICHEN");

// What a dataset selects: every column of one table, filtered and ordered. Values enter the filter only
// as bound parameters ("?"), never as text pasted into the statement.
struct QuerySpec {
    QString table;
    QString where;      // SQL condition with "?" placeholders, or empty
    QVariantList params;
    QString orderBy;    // SQL order, or empty; rows of equal keys keep their table order
};

// The fixed statements of the main window's datasets.
QuerySpec queryTHUMBSpec();
QuerySpec queryVORGABESpec();
QuerySpec queryTEXTURESpec();
QuerySpec queryMESHSpec();
QuerySpec queryGRIFFSpec();
QuerySpec queryALLEARTIKELSpec();
QuerySpec queryPLISTALLESpec();
QuerySpec queryFRONTSpec();
// The statements queryALIST and queryPLIST hold until they are replaced at run time.
QuerySpec queryALISTSpec();
QuerySpec queryPLISTSpec();

// Run-time statements.
// The selector's rows of one category, in the order of SORTFELD followed by ARTNRNEU.
QuerySpec categoryQuery(const QString& code);
// Front colours of one category of the 3D tree, in SORTFELD order.
QuerySpec frontCategoryQuery(const QString& code);
// The parts of one article in POS order.
QuerySpec partsListQuery(const QString& artnr);
// Match-code search: `text` anywhere in T1, ARTNR, ARTNRNEU or T2 (German) or in T1E, ARTNRNEU or T2E
// (English), letters compared without case, umlauts included; '%' and '_' in `text` are plain characters.
QuerySpec matchCodeQueryDE(const QString& text);
QuerySpec matchCodeQueryEN(const QString& text);

} // namespace duxo::catalogue
