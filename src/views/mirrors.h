#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Turns the outside pictures of the window panes and places the two front mirrors for the direction the
// 3D camera looks in (the turn angle of its pivot `cubeRAUMFIX`): a pane shows its picture mirrored
// where the camera looks at the window from the side that needs it, and the front mirrors stand before
// the walls the camera looks at. The pictures of the reflections themselves are made by the presets.
void FENSTERANDFRONTMIRROR(planner::Planner& p);

} // namespace duxo::views
