#pragma once

#include <QFlags>
#include <Qt>

namespace duxo::interaction {

// The button and modifier state of a pointer or key event.
enum class ShiftMember { Shift = 0x1, Alt = 0x2, Ctrl = 0x4, Left = 0x8, Right = 0x10, Middle = 0x20 };
Q_DECLARE_FLAGS(ShiftState, ShiftMember)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)

// The state has that member and no other: no key held, no second button.
inline bool exactly(ShiftState state, ShiftMember member)
{
    return state == ShiftState(member);
}

// The state of a Qt event: its held buttons and its keyboard modifiers (the keypad flag does not count).
ShiftState shiftState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace duxo::interaction
