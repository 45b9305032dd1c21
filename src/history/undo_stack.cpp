/*
 * Keeps plan snapshots in a deque, with an index for the state on screen and an optional index for
 * the saved state. push drops any redoable states and trims the oldest past the limit, shifting
 * both indices. amend rewrites the newest step in place. undo and redo only move the index and
 * return the snapshot for the caller to apply.
 */
#include "undo_stack.h"

namespace duxo::history {

UndoStack::UndoStack(int limit)
    : m_limit(std::max(limit, 1))
{
    // One empty state so that current() always has a step to read.
    m_steps.push_back({});
}

void UndoStack::reset(Snapshot base, bool saved)
{
    m_steps.clear();
    m_steps.push_back({std::move(base), {}});
    m_index = 0;
    m_saved = saved ? std::optional<int>(0) : std::nullopt;
}

bool UndoStack::push(Snapshot state, const planner::TextPair& name)
{
    if (samePlan(state, current()))
        return false;
    shareRecords(state, current());
    m_steps.erase(m_steps.begin() + m_index + 1, m_steps.end());
    // The saved state lay among the discarded redo states, so no state counts as saved.
    if (m_saved && *m_saved > m_index)
        m_saved.reset();
    m_steps.push_back({std::move(state), name});
    ++m_index;
    while (steps() > m_limit) {
        m_steps.pop_front();
        --m_index;
        if (m_saved)
            m_saved = *m_saved > 0 ? std::optional<int>(*m_saved - 1) : std::nullopt;
    }
    return true;
}

bool UndoStack::amend(Snapshot state, const planner::TextPair& name)
{
    // Amending here would rewrite the base, drop redo states or alter the saved state.
    if (m_index == 0 || canRedo() || atSaved())
        return push(std::move(state), name);
    const Step& before = m_steps[std::size_t(m_index) - 1];
    // The continued action undid itself, so its step goes; the plan still changed, hence true.
    if (samePlan(state, before.state)) {
        m_steps.pop_back();
        --m_index;
        return true;
    }
    shareRecords(state, current());
    m_steps.back().state = std::move(state);
    return true;
}

planner::TextPair UndoStack::undoName() const
{
    return canUndo() ? m_steps[std::size_t(m_index)].name : planner::TextPair{};
}

planner::TextPair UndoStack::redoName() const
{
    return canRedo() ? m_steps[std::size_t(m_index) + 1].name : planner::TextPair{};
}

const Snapshot* UndoStack::undo()
{
    if (!canUndo())
        return nullptr;
    return &m_steps[std::size_t(--m_index)].state;
}

const Snapshot* UndoStack::redo()
{
    if (!canRedo())
        return nullptr;
    return &m_steps[std::size_t(++m_index)].state;
}

} // namespace duxo::history
