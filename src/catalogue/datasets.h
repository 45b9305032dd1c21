#pragma once

#include "dataset.h"
#include "table_dataset.h"

#include <functional>
#include <optional>

namespace duxo::catalogue {

// The datasets the main window keeps open on the catalogue for the whole run.
struct Datasets {
    explicit Datasets(Database& db);

    Dataset queryTHUMB;
    Dataset queryVORGABE;
    Dataset queryTEXTURE;
    Dataset queryMESH;
    Dataset queryGRIFF;
    Dataset queryALLEARTIKEL;
    Dataset queryPLISTALLE;
    Dataset queryFRONT;
    // Opened with statements built at run time (categoryQuery, partsListQuery, ...).
    Dataset queryALIST;
    Dataset queryPLIST;
    TableDataset tableKOPF;
    TableDataset tablePOS;

    // The dataset of that name ("queryMESH", "tablePOS", ...), or null.
    Dataset* byName(const QString& name);

    // Start-up: opens the fixed queries in their order, then KOPF and POS, which the connection made
    // empty, so a run always starts with an empty plan. `progress` receives the progress-bar position
    // after each step. Stops at the first failure.
    std::optional<DatabaseError> openAtStartup(const std::function<void(int)>& progress = {});
};

} // namespace duxo::catalogue
