#pragma once

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The pictures the lighting presets lay over the 3D view. Each is made from frames of the viewer
// rendered in a special state (mirrors shown, fog as a mask), processed with the image tools and given
// to a screen overlay the size of the viewer, centred on it. Being pictures of the screen, they hold
// only until the camera or an article moves.

// The soft daylight shadow: the frame rendered in white fog, so that only the darkening of the shadows
// the preset casts is left, blurred with the radius and multiplied over the scene by `hudSOFTSHADOW`.
void CREATESOFTSHADOW(planner::Planner& p, double blurRadius);

// The floor reflection: the frame with the floor mirror shown (windows and doors inside the reflected
// room), blurred by the floor's gloss (the seventh character of `aktBODEN`: "1" lightly, "2" strongly,
// others not at all), kept where the floor is seen and added to the scene by `hudBODENREF`. The soft
// shadow shows again afterwards unless artificial light is chosen.
void CREATEBODENREF(planner::Planner& p);

// The front reflection: the frame with both front mirrors shown, lightly blurred, kept where the fronts
// are seen and added to the scene by `hudFRONTREF`; it replaces the fronts' own reflection layer until
// the next front pass. A main front of type "0" reflects nothing: the overlay is hidden.
void CREATEFRONTREF(planner::Planner& p);

} // namespace duxo::views
