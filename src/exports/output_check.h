#pragma once

#include "planner/texts.h"

#include <QString>

#include <optional>

namespace duxo::exports {

// Refuses an export's output file that is one of the files it reads from or must keep: the plan's
// header and position file with the files a save keeps beside them, and the catalogue. Writing the
// output over one of them would destroy the plan or the catalogue. Nothing when `output` may be
// written, otherwise why not in both languages, naming the files. Empty inputs are not checked.
std::optional<planner::TextPair> outputConflict(const QString& output, const QString& planHeader,
                                                const QString& catalogueFile);

} // namespace duxo::exports
