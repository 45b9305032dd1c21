#pragma once

#include <QStringList>

#include <cstdint>

namespace duxo::catalogue {

// Marks a SQLite file as a DUXO catalogue (PRAGMA application_id, "DUXC").
inline constexpr std::int32_t kCatalogueApplicationId = 0x44555843;
// PRAGMA user_version of catalogues written with schemaStatements().
inline constexpr int kSchemaVersion = 1;

// The working tables of the plan being edited. The catalogue holds them empty, as the layout each
// planner's own copies are made with (Database::open).
inline const QStringList kWorkingTables{QStringLiteral("POS"), QStringLiteral("KOPF")};

// The statements that create an empty catalogue, in order: every table with its key indexes, then the
// two pragmas that mark the file as ours. Run them all (inside one transaction) on a new file.
//
// Texts are TEXT, measures REAL, counters and states INTEGER, pictures and meshes BLOB. POS.ANSCHLAG has
// no declared type on purpose: the position list stores the catalogue's integer at creation and the
// node's tag as text ("2") afterwards, and a typed column would silently convert one into the other.
const QStringList& schemaStatements();

} // namespace duxo::catalogue
