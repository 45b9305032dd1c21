#pragma once

namespace duxo::ui {
class MainWindow;
}

namespace duxo::app {

// Puts the planner together in its window: the fittings and the views install their routines on the
// planner, and their handlers and those of the interaction are bound to the window's controls, the
// viewer's pointer and wheel, the keys and the picture drawn over each frame. Run once, before the
// window's start-up.
void assemble(ui::MainWindow& window);

} // namespace duxo::app
