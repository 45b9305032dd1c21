#pragma once

#include "model.h"

#include <QImage>

namespace duxo::tools {

// Front view of a placed article, slightly from above and the right, drawn from its parts list and the
// catalogue meshes (fitted to each part's size as the planner fits them), shaded flat on a light ground.
QImage articleThumbnail(const Catalogue& cat, const ArticleRecord& article, const std::vector<const PartRecord*>& parts,
                        int width, int height);

// The stretch rules for nominal 100 cm models, as the planner applies them (vertices only).
engine::MeshData fitPartMesh(const QString& partName, engine::MeshData mesh, double w, double h, double d);

} // namespace duxo::tools
