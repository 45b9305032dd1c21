#pragma once

#include <QString>

namespace duxo::ui {

// The help texts of the help menu, shown as they are: lines separated by a carriage return (the line
// break of the planner's message boxes). The mouse help has no line break after its last line, the
// keyboard help has one.
QString mouseHelp(bool german);
QString keyboardHelp(bool german);

// The help document beside the program, and what is shown when the system cannot open it (German
// in both languages).
inline const QString kHelpDocument = QStringLiteral("Hilfedokument.pdf");
inline const QString kHelpDocumentFailed =
    QStringLiteral("Sie müssen Acrobat Reader installieren, um das Dokument zu öffnen");

} // namespace duxo::ui
