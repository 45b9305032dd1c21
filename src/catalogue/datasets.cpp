/*
 * Holds the datasets on the one catalogue connection: ten queries built from fixed specs and the
 * two working tables KOPF and POS. byName finds a dataset by a linear search over all twelve.
 * openAtStartup opens the first eight queries in a fixed order and then the two tables, reporting
 * a progress position after each; queryALIST and queryPLIST are not opened here, since their
 * statements are supplied later.
 */
#include "datasets.h"

namespace duxo::catalogue {

Datasets::Datasets(Database& db)
    : queryTHUMB(db, QStringLiteral("queryTHUMB"), queryTHUMBSpec())
    , queryVORGABE(db, QStringLiteral("queryVORGABE"), queryVORGABESpec())
    , queryTEXTURE(db, QStringLiteral("queryTEXTURE"), queryTEXTURESpec())
    , queryMESH(db, QStringLiteral("queryMESH"), queryMESHSpec())
    , queryGRIFF(db, QStringLiteral("queryGRIFF"), queryGRIFFSpec())
    , queryALLEARTIKEL(db, QStringLiteral("queryALLEARTIKEL"), queryALLEARTIKELSpec())
    , queryPLISTALLE(db, QStringLiteral("queryPLISTALLE"), queryPLISTALLESpec())
    , queryFRONT(db, QStringLiteral("queryFRONT"), queryFRONTSpec())
    , queryALIST(db, QStringLiteral("queryALIST"), queryALISTSpec())
    , queryPLIST(db, QStringLiteral("queryPLIST"), queryPLISTSpec())
    , tableKOPF(db, QStringLiteral("tableKOPF"), QStringLiteral("KOPF"))
    , tablePOS(db, QStringLiteral("tablePOS"), QStringLiteral("POS"))
{
}

Dataset* Datasets::byName(const QString& name)
{
    // The casts give the braced list the single element type Dataset*, which the table members
    // would otherwise break.
    for (Dataset* dataset : {&queryTHUMB, &queryVORGABE, &queryTEXTURE, &queryMESH, &queryGRIFF,
                             &queryALLEARTIKEL, &queryPLISTALLE, &queryFRONT, &queryALIST, &queryPLIST,
                             static_cast<Dataset*>(&tableKOPF), static_cast<Dataset*>(&tablePOS)}) {
        if (dataset->name() == name)
            return dataset;
    }
    return nullptr;
}

std::optional<DatabaseError> Datasets::openAtStartup(const std::function<void(int)>& progress)
{
    // An empty progress function is allowed and simply not called.
    const auto report = [&progress](int position) {
        if (progress)
            progress(position);
    };
    const std::pair<Dataset*, int> queries[] = {
        {&queryTHUMB, 42},   {&queryVORGABE, 44},     {&queryTEXTURE, 46},   {&queryMESH, 48},
        {&queryGRIFF, 50},   {&queryALLEARTIKEL, 52}, {&queryPLISTALLE, 54}, {&queryFRONT, 56},
    };
    for (const auto& [dataset, position] : queries) {
        // The first failure ends start-up with that dataset's error; datasets opened before it
        // stay open.
        if (!dataset->open())
            return dataset->lastError();
        report(position);
    }
    // The tables open only after every query has opened.
    const std::pair<TableDataset*, int> tables[] = {{&tableKOPF, 60}, {&tablePOS, 65}};
    for (const auto& [table, position] : tables) {
        if (!table->open())
            return table->lastError();
        report(position);
    }
    return std::nullopt;
}

} // namespace duxo::catalogue
