#pragma once

namespace duxo::ui {

class MainWindow;

// Installs the handlers of the window's own controls that the catalogue, the room and the window itself
// provide: the catalogue trees, selector and match-code search, the room panel, the planning tool
// button's routine, the properties panel switch, exit and the help menu. The view, interaction and
// fittings subsystems install theirs into MainWindow::handlers() and MainWindow::inputHooks() when the
// program is put together.
void installWindowHandlers(MainWindow& window);

} // namespace duxo::ui
