/*
 * Refuses an export path that would land on one of the open plan's files or on the catalogue,
 * before anything is written. PairFiles, built from the plan header's path, gives the header, the
 * position file and the new and old files a save keeps beside them. Each is compared with the
 * output through sameFile, then the catalogue is. The first clash found returns its message in
 * German and English.
 */
#include "output_check.h"

#include "plans/plan_pair.h"
#include "plans/safe_files.h"

#include <QDir>
#include <QFileInfo>

namespace duxo::exports {

std::optional<planner::TextPair> outputConflict(const QString& output, const QString& planHeader,
                                                const QString& catalogueFile)
{
    // Only the messages show the path with the platform's separators; the comparisons use `output`
    // as given.
    const QString shown = QDir::toNativeSeparators(output);
    // With no plan header, no plan files are compared, but the catalogue still is.
    if (!planHeader.isEmpty()) {
        const plans::PairFiles pair(planHeader);
        for (const QString& planFile : {pair.header, pair.positions, pair.newHeader, pair.newPositions, pair.oldPositions}) {
            if (!plans::sameFile(output, planFile))
                continue;
            // The plan is named by its file name alone, while the output keeps its full path.
            const QString plan = QFileInfo(planHeader).fileName();
            return planner::TextPair{
                QStringLiteral("„%1“ ist eine Datei der Planung „%2“ und wird nicht überschrieben. Bitte einen "
                               "anderen Namen wählen.")
                    .arg(shown, plan),
                QStringLiteral("\"%1\" is a file of the plan \"%2\" and is not overwritten. Please choose another "
                               "name.")
                    .arg(shown, plan)};
        }
    }
    if (plans::sameFile(output, catalogueFile))
        return planner::TextPair{
            QStringLiteral("„%1“ ist der Katalog des Planers und wird nicht überschrieben. Bitte einen anderen "
                           "Namen wählen.")
                .arg(shown),
            QStringLiteral("\"%1\" is the planner's catalogue and is not overwritten. Please choose another name.")
                .arg(shown)};
    return std::nullopt;
}

} // namespace duxo::exports
