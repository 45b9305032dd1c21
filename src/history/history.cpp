#include "history.h"

#include "planner/state.h"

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

bool History::record(Gesture gesture)
{
    Snapshot now = takeSnapshot(m_p);
    const planner::TextPair name = stepName(m_stack.current(), now, gesture);
    const bool added = m_stack.push(std::move(now), name);
    if (added)
        m_p.modified = true;
    if (!m_p.modified)
        m_stack.markSaved();
    if (added)
        changed();
    return added;
}

bool History::undo()
{
    return restore(m_stack.undo());
}

bool History::redo()
{
    return restore(m_stack.redo());
}

bool History::restore(const Snapshot* state)
{
    if (!state)
        return false;
    const bool rebuilt = restoreSnapshot(m_p, *state);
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
