#include "help_commands.h"

#include "help_texts.h"

#include "planner/data_files.h"
#include "planner/state.h"

namespace duxo::ui {

void OfflineHilfe1Click(planner::Planner& p, const DocumentOpener& open)
{
    // The system's opener reports only whether a viewer could be started, not whether the file was
    // there, so a missing document is caught first.
    const QString document = planner::findDataFile(kHelpDocument);
    if (document.isEmpty() || !open(QUrl::fromLocalFile(document)))
        p.ui.message(kHelpDocumentFailed);
}

void MausKommandos1Click(planner::Planner& p)
{
    p.ui.message(mouseHelp(p.german()));
}

void TastaturKommandos1Click(planner::Planner& p)
{
    p.ui.message(keyboardHelp(p.german()));
}

} // namespace duxo::ui
