#pragma once

namespace duxo::planner {
class ControlModel;
}

namespace duxo::ui {

// The controls' state as the main window is designed, before start-up runs: which panels are hidden,
// which commands wait for a selected article, the ticked options and the step boxes' texts. Captions
// and hints come from the texts of the language (planner/texts.h).
void designControls(planner::ControlModel& controls);

} // namespace duxo::ui
