#pragma once

#include "model.h"

#include <QString>

namespace duxo::tools {

// Reads a tree file: one node per line, two blanks of indentation per level, the stored text after them.
bool readTree(const QString& path, std::vector<TreeNode>* nodes, QString* error);

// Builds the whole sample catalogue from the data folder.
bool buildCatalogue(const QString& dataDir, Catalogue* cat, QString* error);

// Writes the catalogue into a new SQLite file (replacing it) in one transaction.
bool writeCatalogue(const Catalogue& cat, const QString& path, QString* error);

} // namespace duxo::tools
