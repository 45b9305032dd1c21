#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The cover panel `panelABDECK` ("arbeite/rendering...") lies over the viewer while a view is rebuilt;
// its progress bar `progressbarABDECK` shows how far the work has come. The window gives the panel the
// viewer's bounds and centres the bar under its middle.
void ABDECK(planner::Planner& p);
// Removes the cover: the panel goes, the bar back to 0, and pending user-interface messages run.
void AUFDECK(planner::Planner& p);
// Moves the cover's progress bar to `percent` (0..100).
void coverProgress(planner::Planner& p, int percent);

// Draws the viewer once, unless frames are held, and lets pending user-interface messages run.
void render(planner::Planner& p);

// Holds the frames asked for while it lives: for routines run inside a rebuild that draws the finished
// view itself.
class HeldFrames {
public:
    explicit HeldFrames(planner::Planner& p);
    ~HeldFrames();
    HeldFrames(const HeldFrames&) = delete;
    HeldFrames& operator=(const HeldFrames&) = delete;

private:
    planner::Planner& m_p;
};

} // namespace duxo::views
