#pragma once

#include <QUrl>

#include <functional>

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

// Hands a document to the program the system opens its type with; false when that fails.
using DocumentOpener = std::function<bool(const QUrl& url)>;

// "Hilfedokument": opens Hilfedokument.pdf of the planner's data folders (planner::findDataFile) with
// the system's PDF viewer. A
// missing document or viewer is reported with the German message, whatever the language.
void OfflineHilfe1Click(planner::Planner& p, const DocumentOpener& open);
// "Maus-Kommandos" and "Tastatur-Kommandos": the help text of the language in a plain message.
void MausKommandos1Click(planner::Planner& p);
void TastaturKommandos1Click(planner::Planner& p);

} // namespace duxo::ui
