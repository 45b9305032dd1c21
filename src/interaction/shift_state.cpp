/*
 * Maps a Qt event's buttons and keyboard modifiers onto a ShiftState, one flag per tested Qt bit;
 * any other modifier or button sets nothing.
 */
#include "shift_state.h"

namespace duxo::interaction {

ShiftState shiftState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    ShiftState state;
    state.setFlag(ShiftMember::Shift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ShiftMember::Alt, modifiers.testFlag(Qt::AltModifier));
    state.setFlag(ShiftMember::Ctrl, modifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ShiftMember::Left, buttons.testFlag(Qt::LeftButton));
    state.setFlag(ShiftMember::Right, buttons.testFlag(Qt::RightButton));
    state.setFlag(ShiftMember::Middle, buttons.testFlag(Qt::MiddleButton));
    return state;
}

} // namespace duxo::interaction
