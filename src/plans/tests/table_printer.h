#pragma once

#include "plans/table.h"

#include <ostream>

namespace duxo::plans {

// Readable GoogleTest output for tables that differ: every value with its type.
void PrintTo(const Column& column, std::ostream* out);
void PrintTo(const Row& row, std::ostream* out);
void PrintTo(const Table& table, std::ostream* out);

} // namespace duxo::plans
