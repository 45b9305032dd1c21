#pragma once

#include "plans/adtg_format.h"
#include "plans/table.h"

#include <QByteArray>

namespace duxo::plans {

// Writes the table in the Advanced Data TableGram format the way ADO's Recordset.Save writes the same
// recordset: deleted rows first, then the others in table order; a changed row carries its originals and
// the columns whose value differs from them. Values are converted with toColumnValue; one that does not
// convert is written as null. So that no value is lost, a column is written nullable when an unchanged,
// deleted or original row holds a null in it, and a text or byte column is written wide enough for its
// longest value (fixed-length columns pad shorter values with blanks or zero bytes).
// narrowEncoding names the code page of NarrowText columns and must be known to QStringEncoder. The
// format counts columns and name lengths in 16 bits: at most 65535 columns, names up to 32000 characters.
QByteArray writeAdtg(const Table& table, const char* narrowEncoding = adtg::kDefaultNarrowEncoding);

} // namespace duxo::plans
