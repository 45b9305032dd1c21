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

// Reads a recordset saved in the Advanced Data TableGram format (ADO's Recordset.Save). Rows keep the
// file's order, which puts deleted rows first. Nested (shaped) recordsets and column types outside
// ColumnType are refused with a message; so are truncated or malformed files. narrowEncoding names the
// code page of NarrowText columns (any name QStringDecoder knows).
AdtgReadResult readAdtg(const QByteArray& bytes, const char* narrowEncoding = adtg::kDefaultNarrowEncoding);

} // namespace duxo::plans
