#pragma once

#include "snapshot.h"

#include "planner/texts.h"

namespace duxo::history {

// How the action that changed the plan began: a command (button, box, menu, key, panel field), a drag
// in the viewer, or a thumbnail dragged from the catalogue.
enum class Gesture { Command, Pointer, CatalogueDrop };

// The name of the action that turned `before` into `after`, in both languages: what it changed first
// in the order articles added or removed, room, colours and fittings, placement, sizes, front, hinge,
// plinth, worktop. `preset` is the button of the lighting preset on screen ("speedbuttonKUNSTLICHT",
// "speedbuttonBEWOELKT", "speedbuttonSONNIG") or empty: a command that moved the sun while a preset
// is shown ran that preset (daylight without a window puts the sun over the room), and the step bears
// the preset's name.
planner::TextPair stepName(const Snapshot& before, const Snapshot& after, Gesture gesture, const QString& preset = {});

} // namespace duxo::history
