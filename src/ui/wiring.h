#pragma once

namespace duxo::ui {

class MainWindow;

// Installs the handlers of the window's controls that the planner's subsystems provide so far: the
// catalogue trees, selector and match-code search, the room panel, the camera reset, the view switch,
// exit and the help menu. Subsystems added later install theirs into MainWindow::handlers() and
// MainWindow::inputHooks() the same way.
void installWindowHandlers(MainWindow& window);

} // namespace duxo::ui
