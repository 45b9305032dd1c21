#pragma once

#include <QDir>
#include <QString>

namespace duxo::planner {
class Planner;
}

namespace duxo::app {

// The start-up of the main window, without its widgets: builds the fixed scene, connects to the
// catalogue HMZ.VCD in `catalogueDirectory` with working tables KOPF and POS of its own (empty), opens
// the datasets, has every change of a position record mark the plan modified, reads the default
// settings, applies the language `sprache` ("D" or "E"), lists the planning category, loads the
// textures, tunes the furniture materials, loads the camera-reset model and runs the front pass and the
// assortment `sortiment` ("A" or "S") through the installed routines. Progress goes to
// UiPort::progress.
//
// A step that fails shows its message in the chosen language and the remaining steps are skipped.
// Returns false then: without its catalogue the planner can do nothing, and the window ends the run.
bool FormCreate(planner::Planner& p, const QString& sprache, const QString& sortiment,
                const QString& catalogueDirectory = QDir::currentPath());

} // namespace duxo::app
