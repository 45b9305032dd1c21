#pragma once

class QMenuBar;

namespace duxo::ui {

class ControlBinder;
class Handlers;

// The main menu: plan (new, open, save, the exports as PDF, article list and 3D model, exit), edit (undo, redo),
// options (properties panel, the hidden environment item,
// camera reset) and help (help document, mouse and keyboard commands), with their shortcuts. Each item
// is bound to its control and runs "<name>Click".
void buildMainMenu(QMenuBar& bar, ControlBinder& binder, Handlers& handlers);

} // namespace duxo::ui
