#pragma once

#include "plans/adtg_format.h"
#include "plans/table.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace duxo::plans {

struct AdtgError {
    QString german;
    QString english;
};

struct AdtgReadResult {
    Table table;
    std::optional<AdtgError> error; // set when the bytes could not be read; the table is then empty

    bool ok() const { return !error.has_value(); }
};

// Bounds on what the reader builds from a file. Every row and every value must cost at least a byte
// of the input; beyond that a table of more rows or values than these is refused as too large.
struct AdtgLimits {
    qsizetype maxRows = 100'000;
    qsizetype maxValues = 1'000'000;
};

// Reads a recordset saved in the Advanced Data TableGram format (ADO's Recordset.Save). Rows keep the
// file's order, which puts deleted rows first. Nested (shaped) recordsets and column types outside
// ColumnType are refused with a message; so are truncated or malformed files. narrowEncoding names the
// code page of NarrowText columns (any name QStringDecoder knows).
AdtgReadResult readAdtg(const QByteArray& bytes, const char* narrowEncoding = adtg::kDefaultNarrowEncoding,
                        const AdtgLimits& limits = {});

} // namespace duxo::plans
