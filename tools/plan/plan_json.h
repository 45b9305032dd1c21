#pragma once

#include "plans/table.h"

#include <QJsonObject>
#include <QString>

namespace duxo::tools {

// A table of a plan file as JSON: the file, the columns with their types in order, and the rows as
// objects by column name (rows a recordset holds as deleted are left out). Numbers stay numbers, null
// stays null; dates are written in ISO form, bytes in Base64, and a number JSON cannot hold as null.
QJsonObject tableJson(const QString& file, const plans::Table& table);

} // namespace duxo::tools
