#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Lines up the textures of worktops and plinths with the room, so that their pattern runs on across
// neighbouring articles: in every worktop ("A_") and room-aligned plinth ("S_0") part, each mesh object
// named "F_TUOU…", "F_TUVH…", "WORLD…" or "ALLER…" has its texture shifted along V so that its first
// texture coordinate's V is the part's room position along the article's width, in metres. Only the
// four right angles are handled; articles at any other angle keep their textures. Then renders.
void WORLDMAP(planner::Planner& p);

} // namespace duxo::views
