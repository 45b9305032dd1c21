/*
 * Undo and redo through an UndoStack of plan snapshots. record() takes a snapshot after an action
 * and pushes it as a named step, or amends the newest step. undo() and redo() get a snapshot from
 * the stack and rebuild the plan from it. The modified flag follows the stack's saved marker, and
 * the listener runs after each change.
 */
#include "history.h"

#include "planner/state.h"
#include "views/presets.h"

namespace duxo::history {

History::History(planner::Planner& p, int limit)
    : m_p(p)
    , m_stack(limit)
{
}

void History::reset()
{
    m_stack.reset(takeSnapshot(m_p), !m_p.modified);
    changed();
}

namespace {

// The button of the lighting preset on screen; empty when none is.
QString shownPreset(const planner::Planner& p)
{
    for (const QString& button : {views::kArtificial, views::kCloudy, views::kSunny}) {
        if (p.controls.isDown(button))
            return button;
    }
    return {};
}

} // namespace

bool History::record(Gesture gesture, bool continued)
{
    if (m_restoring)
        return false;
    Snapshot now = takeSnapshot(m_p);
    // A continued action that left the plan as it was is not amended into the newest step; push
    // decides instead whether a step is added.
    if (continued && samePlan(now, m_stack.current()))
        continued = false;
    const planner::TextPair name = stepName(m_stack.current(), now, gesture, shownPreset(m_p));
    const bool added = continued ? m_stack.amend(std::move(now), name) : m_stack.push(std::move(now), name);
    // Modified is recomputed only when a step was added; a plan with no unsaved changes marks the
    // current step as the saved one, whether a step was added or not.
    if (added)
        m_p.modified = !m_stack.atSaved();
    if (!m_p.modified)
        m_stack.markSaved();
    if (added)
        changed();
    return added;
}

bool History::undo()
{
    return !m_restoring && restore(m_stack.undo());
}

bool History::redo()
{
    return !m_restoring && restore(m_stack.redo());
}

bool History::restore(const Snapshot* state)
{
    if (!state)
        return false;
    // Set while rebuilding so that a record() or another undo or redo set off by the rebuild is
    // refused; the modified flag and the listener follow even when the rebuild fails.
    m_restoring = true;
    const bool rebuilt = restoreSnapshot(m_p, *state);
    m_restoring = false;
    m_p.modified = !m_stack.atSaved();
    changed();
    return rebuilt;
}

void History::changed()
{
    if (m_listener)
        m_listener();
}

} // namespace duxo::history
