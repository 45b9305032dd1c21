#pragma once

#include "planner/texts.h"

#include <QSet>
#include <QString>

#include <optional>

namespace duxo::plans {

// The findings of the planning check dismissed for a plan live in a small text file beside the pair,
// `<name>.CHK`, so that the plan files keep their format. A plan without one has none dismissed.
QString dismissalFileName(const QString& headerFile);

// The dismissed findings of the plan `headerFile`: empty when there is no side file or it is not one
// of ours (it is never worth refusing the plan for).
QSet<QString> readDismissals(const QString& headerFile);

// Writes the side file whole or not at all; with nothing dismissed, removes it. Nothing when it worked.
std::optional<planner::TextPair> writeDismissals(const QString& headerFile, const QSet<QString>& dismissed);

} // namespace duxo::plans
