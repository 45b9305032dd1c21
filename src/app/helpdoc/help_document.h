#pragma once

#include <QDir>
#include <QString>

namespace duxo::app {

// Writes the help document: a German and an English section, each with the pictures of the windows
// found in `pictures` (splash.png, planning_<de|en>.png, view3d_<de|en>.png; missing ones are left
// out) and the mouse and keyboard commands of the help menu. False when the file cannot be written.
bool writeHelpDocument(const QString& pdfPath, const QDir& pictures);

} // namespace duxo::app
