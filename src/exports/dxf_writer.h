#pragma once

#include "planner/texts.h"
#include "views/dimensions.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace duxo::planner {
class Planner;
}

namespace duxo::exports {

// The plan as a CAD drawing: an AutoCAD 2000 DXF file (AC1015) in centimetres, the front wall at the
// top as in the planning view. The room's walls (inner and outer face), every article's footprint as a
// closed polyline in a block per article number that carries the number as an attribute, one layer per
// kind of article, and the dimension chains of the planning view as dimension entities, each with its
// own picture block. Layer names are in the chosen language.
QByteArray planDxf(const views::RoomPlan& room, bool german);

// The plan of the planner as `planDxf`, written all or nothing: a failed write leaves any previous
// file as it was. Nothing when it worked, else what went wrong in both languages.
std::optional<planner::TextPair> exportDxf(planner::Planner& p, const QString& file);

} // namespace duxo::exports
