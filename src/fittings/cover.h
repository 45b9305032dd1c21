#pragma once

#include <functional>

namespace duxo::planner {
class Planner;
}

namespace duxo::fittings {

// Runs `work` under the cover panel of the viewer: its progress bar hidden and the panel up while the
// work runs, the panel gone and the progress bar back afterwards.
void underCover(planner::Planner& p, const std::function<void()>& work);

} // namespace duxo::fittings
