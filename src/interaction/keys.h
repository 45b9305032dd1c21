#pragma once

#include <QString>
#include <Qt>

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The window's key table, seen before its controls. `key` is a Qt key code (letters irrespective of
// case; the digits count only on the main key row, not with the keypad flag); `focusedControl` names the
// control with the keyboard focus ("viewer3D" for the viewer). Whatever has the focus: Escape leaves
// fullscreen, Shift alone arms copying (`shifted`), F2 and F3 switch the view, F7 to F9 choose a
// lighting preset, F12 shows or hides the sun in the plan. Only while the viewer has the focus: 1 to 3
// recall a 3D camera slot, Delete deletes, R and T turn, O turns and hides the wall units in the plan, H
// hides the current article and U shows every hidden one.
void FormKeyDown(planner::Planner& p, int key, Qt::KeyboardModifiers modifiers, const QString& focusedControl);
// Any key released ends copying.
void FormKeyUp(planner::Planner& p);

} // namespace duxo::interaction
