#pragma once

#include <QString>

namespace duxo::planner {
class Planner;
}

namespace duxo::plans {

// How the pair at `headerFile` looks on disk now: size, time and identity of both files and the
// checksum of the header's bytes (which hold the position file's checksum). Empty when the header is
// not there or cannot be read.
QString pairStamp(const QString& headerFile);

// Notes the pair at `headerFile` as the one the plan on screen was opened from or saved to; an empty
// name forgets it.
void rememberPair(planner::Planner& p, const QString& headerFile);

// What to do about a save over `headerFile`.
enum class SaveOver { Write, ChooseAnother, Cancel };

// Before a save over `headerFile`: when it is the pair this planner opened or saved and it has changed
// on disk since (another planner saved over it, say), asks whether to overwrite it (Yes), save under
// another name (No) or not save (Cancel). Write without a question when nothing changed, the file is
// another or no longer there.
SaveOver askBeforeSavingOver(planner::Planner& p, const QString& headerFile);

} // namespace duxo::plans
