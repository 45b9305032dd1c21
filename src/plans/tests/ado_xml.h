#pragma once

#include "plans/table.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace duxo::plans::test {

// Loads a recordset that ADO saved as XML into a Table, rows in the XML's order (deleted rows last).
// Column flags follow the schema's attributes; a changed row takes its originals from rs:original and
// its changed columns from the row after it. Empty with a reason in error when the XML is not such a file.
std::optional<Table> tableFromAdoXml(const QByteArray& xml, QString* error);

} // namespace duxo::plans::test
