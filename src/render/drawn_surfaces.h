#pragma once

#include "draw_list.h"

#include <functional>

namespace duxo::render {

// Every surface a frame of `list` shows: those outside the groups, then the drawn members of each group.
// What another picture of the scene (a model, a photo) takes from the view.
void forEachDrawnSurface(const DrawList& list, const std::function<void(const Surface&)>& visit);

} // namespace duxo::render
