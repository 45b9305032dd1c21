#pragma once

#include "model.h"

#include <QString>

#include <set>

namespace duxo::tools {

// Reads a tab-separated data file: one record per line, '#' starts a comment line.
// Returns false with a message when the file cannot be read.
bool readTable(const QString& path, std::vector<QStringList>* rows, QString* error);

// Colour items of data/colours.tsv: ALIST records, FRONT records, textures and swatch thumbnails.
bool addColourItems(Catalogue& cat, const QString& dataDir, QString* error);
// Handles of data/handles.tsv with every slot mesh (and the width-dependent ones per size code).
bool addHandles(Catalogue& cat, const QString& dataDir, const std::set<QString>& sizeCodes, QString* error);
// Pictures, meshes and records the planner asks for by name.
void addFixedItems(Catalogue& cat);
void addVorgabe(Catalogue& cat);

} // namespace duxo::tools
